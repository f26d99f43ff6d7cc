/*
 * Runs one estimation count on a picture file and writes its outcome to the engine's log. The
 * picture's width sizes the graph buffer, the count fills the buffers, and only a count within
 * range leads on to the record dump and the saved picture. The engine's NetworkKind stays at
 * estimation afterwards.
 */
#include "engine/api/count_file.h"

#include <span>

#include "engine/core/log.h"
#include "engine/counting/count_worker.h"
#include "engine/image/image_file.h"
#include "platform/clock.h"

namespace kro {
namespace {

// Size of the sheet buffer, and so also the highest count that is accepted.
constexpr int kMostSheets = 1000;
constexpr wchar_t kResultPath[] = L"Intermediate.bmp";

void log_records(Engine& engine, std::span<const SheetResult> sheets,
                 std::span<const GraphRecord> graph) {
  _log(engine, L"SHEET DATA:\n");
  for (size_t i = 0; i < sheets.size(); ++i) {
    _log(engine, L"Sheet %d-> SheetStart: %ld, SpaceStart: %ld \n", i, sheets[i].SheetStart,
         sheets[i].SpaceStart);
  }
  _log(engine, L"GRAPH DATA:\n");
  for (const GraphRecord& column : graph) {
    const double gapScore = column.gapScore;  // Packed, so no reference may be bound to it.
    _log(engine, L"pos: %d,  histogramValue: %.02f, peakJudgement: %d, gapScore: %.02lf\n",
         column.pos, column.histogramValue, column.peakJudgement, gapScore);
  }
}

}  // namespace

int _count_file(Engine& engine, const std::wstring& path, int left, int top, int right,
                int bottom) {
  ATL::CImage picture;
  _load_image_file(path, &picture);
  // Goes in as the capacity of the graph buffer and is read back as the number of records to log.
  int columns = picture.GetWidth();
  if (columns == 0) return kFailure;
  std::vector<SheetResult> sheets(kMostSheets);
  std::vector<GraphRecord> graph(columns);
  ATL::CImage result;

  _log(engine, L"Processing file: %s \n", path);
  // Started after the load, so the time covers the count but not the reading of the file.
  const platform::Stopwatch stopwatch;
  engine.NetworkKind = Method::Estimation;
  const CountParams params{left, top, right, bottom, kMostSheets, -1, -1};
  const int count =
      _count_sheets(engine, &picture, sheets.data(), params, &columns, graph.data(), &result);
  const int64_t elapsed = stopwatch.Milliseconds();
  _log(engine, L"Processing time: %lld ms\n", elapsed);
  // Checked before the spans are made: a count of 1001 would reach past the 1000 sheets.
  if (count < 0 || count > kMostSheets) {
    _log(engine, L"An error occurred!");
    return kFailure;
  }

  log_records(engine, std::span(sheets).first(count), std::span(graph).first(columns));
  _log(engine, L"%s\n", std::wstring(53, L'-'));
  _log(engine, L"File: %s \n", path);
  _log(engine, L"Process time: %lld ms\n", elapsed);
  _log(engine, L"Sheets: %ld \n", count);
  // A failed save is only logged; the call still succeeds.
  if (result.Save(kResultPath) != 0) _log(engine, L"Could not save %s\n", kResultPath);
  return kSuccess;
}

}  // namespace kro
