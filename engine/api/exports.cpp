// The C boundary. Nothing gets past it unchecked, and no exception gets out.

#include <algorithm>
#include <exception>

#include <kestrovale/kestrovale.h>

#include "engine/api/count_file.h"
#include "engine/api/drivers.h"
#include "engine/api/startup.h"
#include "engine/core/log.h"
#include "engine/core/version.h"
#include "engine/counting/count_worker.h"
#include "engine/image/hand_over.h"
#include "training/lists.h"

// Hosts fill and read these structs by their byte layout, so a changed size has to stop the build.
// GraphRecord's 20 bytes are three four-byte fields and a double, packed; with natural alignment
// they would be 24.
static_assert(sizeof(CountParams) == 28 && sizeof(SheetResult) == 8 && sizeof(GraphRecord) == 20);

namespace kro {
namespace {

// Called from the handlers of guarded, which is noexcept: an exception leaving here would end the
// process.
void log_exception(const char* what) noexcept {
  try {
    std::string text = what;  // OpenCV's texts run over several lines.
    std::replace(text.begin(), text.end(), '\n', ' ');
    _log(gEngine, L"Unexpected error: %s\n", text);
  } catch (...) {
    // The callback or a lack of memory has struck again; the result still tells the host.
  }
}

template <class Body>
int guarded(Body body) noexcept {
  try {
    return body();
  } catch (const std::exception& error) {
    log_exception(error.what());
  } catch (...) {
    log_exception("an exception of unknown type");
  }
  return kFailure;
}

int initialise(const wchar_t* modelPath) {
  // Checked first, as building a std::wstring from null is undefined.
  if (!modelPath) return kFailure;
  gEngine.NetworkKind = Method::FullyConnected;
  return guarded([&] { return _init_engine(gEngine, modelPath, modelPath); });
}

int train(bool wantsListSet, const wchar_t* listPath, const wchar_t* modelPath,
          MessageCallback callback) {
  return guarded([&] {
    // A list of the wrong form is refused before the engine's callback or kind changes.
    if (!listPath || !modelPath || _is_list_set(listPath) != wantsListSet) return kFailure;
    // Lives until _train has returned or thrown, so an exception also ends the running state.
    const TrainingHandshake::Running running(gEngine.Handshake);
    gEngine.MessageCallback = callback;
    gEngine.NetworkKind = Method::FullyConnected;
    return _train(gEngine, listPath, modelPath, modelPath);
  });
}

int count(Method method, const ATL::CImage* input, SheetResult* sheets, const CountParams* params,
          int* columnCount, GraphRecord* graph, ATL::CImage* output) {
  // The only pointer dereferenced here; the others go on to _count_sheets as they come, null
  // included.
  if (!params) return kFailure;
  // Set for each count, so an earlier count or load by another method does not affect the choice.
  gEngine.NetworkKind = method;
  return guarded(
      [&] { return _count_sheets(gEngine, input, sheets, *params, columnCount, graph, output); });
}

}  // namespace

long SetMessageCallback(MessageCallback callback) {
  gEngine.MessageCallback = callback;
  return 0;
}

}  // namespace kro

using namespace kro;

int InitEngineMacroW(const wchar_t* modelPath) { return initialise(modelPath); }

int InitEngineMicroW(const wchar_t* modelPath) { return initialise(modelPath); }

int TrainMacroW(const wchar_t* listPath, const wchar_t* modelPath, MessageCallback callback) {
  return train(false, listPath, modelPath, callback);
}

// A micro model is trained from a list set, a file that names lists, and a macro model from a
// single list; passing one for the other fails.
int TrainMicroW(const wchar_t* listPath, const wchar_t* modelPath, MessageCallback callback) {
  return train(true, listPath, modelPath, callback);
}

int StopTrain() {
  return guarded([] { return _stop_train(gEngine); });
}

int CountSheetsEst(ATL::CImage* input, SheetResult* sheets, const CountParams* params,
                   int* columnCount, GraphRecord* graph, ATL::CImage* output) {
  return count(Method::Estimation, input, sheets, params, columnCount, graph, output);
}

int CountSheetsMacro(ATL::CImage* input, SheetResult* sheets, const CountParams* params,
                     int* columnCount, GraphRecord* graph, ATL::CImage* output) {
  return count(Method::FullyConnected, input, sheets, params, columnCount, graph, output);
}

int CountSheetsMicro(ATL::CImage* input, SheetResult* sheets, const CountParams* params,
                     int* columnCount, GraphRecord* graph, ATL::CImage* output) {
  // Without micro mode the call fails and leaves NetworkKind as it was.
  if (!gEngine.MicroMode) return kFailure;
  return count(Method::FullyConnected, input, sheets, params, columnCount, graph, output);
}

int CountSheetsEst_SimpleForDotnet(const wchar_t* imagePath, int left, int top, int right,
                                   int bottom, MessageCallback callback) {
  // Stored before the path is checked, so it replaces the earlier callback even when the call
  // fails.
  gEngine.MessageCallback = callback;
  if (!imagePath) return kFailure;
  return guarded([&] { return _count_file(gEngine, imagePath, left, top, right, bottom); });
}

void ReleaseCImage(ATL::CImage* image) {
  // Gives back the device context only; the picture stays with the host.
  if (image) image->ReleaseDC();
}

void ReleaseCImagePtr(ATL::CImage* image) { _release_image_ptr(image); }

int GetLibVersion(unsigned int* major, unsigned int* minor, unsigned int* build,
                  unsigned int* revision) {
  if (!major || !minor || !build || !revision) return kFailure;
  return guarded([&] {
    LibVersion version{UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX};
    std::string error;
    // The outputs are written only after this succeeds, so a failure leaves the host's four values
    // as they were; the error text goes no further.
    if (!_get_lib_version(version, error)) return kFailure;
    *major = version.major;
    *minor = version.minor;
    *build = version.build;
    *revision = version.revision;
    return kSuccess;
  });
}
