// Kestrovale counts the sheets in a picture of a steel stack, and trains the network it counts
// with. This header is the manual.
//
// The picture. The sheets lie side by side along its width: each is a band of columns, and a dark
// gap parts it from the next.
//
// Ownership. The host owns every picture, record and buffer it passes. The library uses them
// during the call and keeps no pointer to them.
//
// Threads. There is one engine in the process and it runs on the caller's thread, so call one
// function at a time. Only StopTrain and kro::SetMessageCallback may run beside another call, or
// from within the message callback. End a training with StopTrain; never cancel its thread.
//
// Failure. Every failure is the result -1. No exception leaves the library: it becomes one line
// in the log. A null path, parameter record or version pointer gives -1.
//
// Messages. Every message is appended, as UTF-8, to Log/dll_YYYYMMDD.log below the working
// directory. While a callback is set it also goes to the callback and to standard output.
//
// Paths. Native wide strings (32 bits a character here), whatever the locale. A backslash is a
// separator. A relative path starts at the working directory, also inside a training list.

#pragma once

#include <cstdint>

#include "image.h"

#define KESTROVALE_EXPORT __attribute__((visibility("default")))

#pragma pack(push, 4)

struct CountParams {
  // The region to count: columns left..right - 1 of rows top..bottom - 1. Its two ends count as
  // gaps, so draw it tight on the stack. When any of the four is -1, the region is the whole
  // picture without its last column and its last row.
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
  // The capacity of the SheetResult array.
  int32_t maxSheets;
  // The pitch in pixels, one sheet and one gap: pass p and p + 1, or -1 and -1 to have it
  // estimated. Ignored once an initialisation has succeeded; see "What carries over".
  int32_t minPlateWidth;
  int32_t maxPlateWidth;
};

// One sheet, in columns of the host's picture.
struct SheetResult {
  int32_t SheetStart;
  int32_t SpaceStart;  // Where the gap behind the sheet starts.
};

// One column of the region.
struct GraphRecord {
  int32_t pos;            // The column in the host's picture.
  float histogramValue;   // 0..1: the curve in which the sheets were looked for.
  int32_t peakJudgement;  // 0 no mark, 1 a gap, 2 a sheet.
  double gapScore;        // The confidence in a gap, 0..1; else 0.
};

#pragma pack(pop)

// Receives each message, cut at 2047 characters; the text is valid during the call only. It runs
// on the thread that logs, so during a StopTrain it may run on two threads at once.
using MessageCallback = void (*)(wchar_t* message);

namespace kro {

// Sets the callback; null switches it off. Always 0. The training functions and
// CountSheetsEst_SimpleForDotnet replace it with their own argument, also with a null one.
KESTROVALE_EXPORT long SetMessageCallback(MessageCallback callback);

}  // namespace kro

extern "C" {

// ---- Counting ----------------------------------------------------------------------------------
//
// CountSheetsEst needs no model. CountSheetsMacro and CountSheetsMicro count with the model that
// was loaded or trained last. All three return the number of sheets, or -1.
//
//   input        8, 24 or 32 bits a pixel. An 8-bit picture is read as its palette indices, in the
//                order of its rows in memory: a bottom-up one is seen, and drawn, upside down.
//   sheets       Receives the sheets from left to right; on a very noisy picture two neighbours
//                may overlap, and the last may end just behind the region. A count above
//                params->maxSheets is still returned, but then nothing is written. May be null.
//   columnCount  In: the capacity of `graph` (a negative one is 0). Out: the records written.
//   graph        Receives one record a column. When CountSheetsEst has to enlarge the picture (a
//                pitch of 3 or less, or a pitch above 10 in a region 211 to 269 columns wide),
//                there are two records a column. Skipped when it or columnCount is null.
//   output       Receives a 24-bit picture of the counted region, in place of whatever it held; it
//                may be `input` itself, or null. Call ReleaseCImage on it afterwards.
//
// These give -1 without a message:
//   - a null input or params, an empty picture, or another number of bits a pixel;
//   - a region that is not inside the picture, or whose width or height is negative;
//   - a region that does not reach into both the left and the right third of the picture;
//   - CountSheetsEst: a pitch that is still too small on the enlarged picture;
//   - CountSheetsMicro: the model is not a micro model.
// These give -1 and one line in the log:
//   - a region lower than 200 rows;
//   - CountSheetsEst: the pitch was to be estimated and none was found;
//   - CountSheetsMacro, CountSheetsMicro: there is no model, or its prediction is not finite;
//   - an exception, such as a lack of memory.
//
// What carries over from count to count:
//   - Once an initialisation has succeeded, all three functions use the engine's pitch limits in
//     place of the host's. These start as the model's plate width w and w + 1, and every pitch
//     estimate replaces them; a micro model estimates in every count. Only the enlarged picture
//     is counted with the host's limits, doubled, and for that count alone.
//   - CountSheetsEst at a pitch of 4 can lower its threshold for a clear edge from 25 to 18. It
//     stays lowered for the rest of the process.
//   - The working memory of the last count, a few times its picture, is kept for the next.

KESTROVALE_EXPORT int CountSheetsEst(ATL::CImage* input, SheetResult* sheets,
                                     const CountParams* params, int* columnCount,
                                     GraphRecord* graph, ATL::CImage* output);
KESTROVALE_EXPORT int CountSheetsMacro(ATL::CImage* input, SheetResult* sheets,
                                       const CountParams* params, int* columnCount,
                                       GraphRecord* graph, ATL::CImage* output);
KESTROVALE_EXPORT int CountSheetsMicro(ATL::CImage* input, SheetResult* sheets,
                                       const CountParams* params, int* columnCount,
                                       GraphRecord* graph, ATL::CImage* output);

// CountSheetsEst on a picture file (the path may stand in double quotes), with the pitch limits -1,
// for hosts that cannot make a CImage. The results arrive as messages, of which the last reads
// "Sheets: N", and the annotated picture is saved as Intermediate.bmp. Returns 0, not the count.
// A file that cannot be read gives -1 without a message; a failed count, or one above 1000, gives
// -1 after "An error occurred!".
KESTROVALE_EXPORT int CountSheetsEst_SimpleForDotnet(const wchar_t* imagePath, int left, int top,
                                                     int right, int bottom,
                                                     MessageCallback callback);

// Releases the device context that a count leaves held on its output picture. The pixels stay.
// Does nothing for a null picture or one without a hold.
KESTROVALE_EXPORT void ReleaseCImage(ATL::CImage* image);

// Destroys and deletes a picture that the host made with new. Does nothing for null.
KESTROVALE_EXPORT void ReleaseCImagePtr(ATL::CImage* image);

// ---- Models ------------------------------------------------------------------------------------
//
// A macro model knows one pitch. A micro model scales every picture to the pitch it has estimated.
//
// The two functions are the same: the file says which kind it holds. They return 0, or -1 for a
// file that is not a whole, trained model; a model that worked before the call then stays in
// force. A file that does not exist is created, without learned parameters, and gives -1.

KESTROVALE_EXPORT int InitEngineMacroW(const wchar_t* modelPath);
KESTROVALE_EXPORT int InitEngineMicroW(const wchar_t* modelPath);

// ---- Training ----------------------------------------------------------------------------------
//
// TrainMacroW takes a training list: UTF-8 text without a byte-order mark, in which nothing is
// trimmed.
//
//   # A comment. PlateWidth is the pitch of these pictures; the other keys show their defaults.
//   PlateWidth:20
//   Iterations:10000
//   MaxErrorRate:0.0005
//   LearningRate:0.01
//   BatchSize:1024
//   DataType:any name
//   stack1.png,stack1_gaps.png
//
// The second picture of a pair has the size of the first. Its middle row marks the GAPS between
// the sheets with non-zero pixels, and is 0 on the sheets:
//
//   raw    ######..######..######..######
//   gaps   ______##______##______##______
//
// TrainMicroW takes a list set: the line [TrainList], then the path of one training list a line.
// The lists may differ in their plate width. Each function refuses the other's kind of file.
//
// A key that a list does not name keeps the value of the continued model or of the last training.
// A negative Iterations sets no limit. An existing model file is continued: it decides between
// macro and micro, and it is trained at the learning rate from before the call, not the list's.
//
// Every 100 epochs a snapshot, itself a model, is saved as modelPath + epoch. A model file is only
// ever replaced by a complete one, so a crash or a power cut loses none.
//
// They return 0 when the model is saved. It is then the engine's, with its pitch limits, unless it
// is new and has not had one epoch. Initialise from the file before counting all the same: until
// then a micro model keeps to the plate width of its last list.
// They return -1, with the reason in the log and the engine's model as it was, for: a list that
// cannot be read or is not UTF-8; a number that does not convert or is not finite; a PlateWidth
// below 1; a BatchSize outside 1..1048576; no samples, or samples that do not fit the continued
// model; a path that cannot be written; a cost or a parameter that is no longer finite.

KESTROVALE_EXPORT int TrainMacroW(const wchar_t* listPath, const wchar_t* modelPath,
                                  MessageCallback callback);
KESTROVALE_EXPORT int TrainMicroW(const wchar_t* listPath, const wchar_t* modelPath,
                                  MessageCallback callback);

// Ends the running training after its current picture pair or epoch, and waits for that. The
// training saves the parameters as they are, also when it has not reached its first epoch, and
// returns 0 (a list set that has no sample yet: -1). With no training running StopTrain returns at
// once; from the callback on the training thread it asks and does not wait. Returns 0.
KESTROVALE_EXPORT int StopTrain();

// The library's version. 0, or -1 with the outputs untouched.
KESTROVALE_EXPORT int GetLibVersion(unsigned int* major, unsigned int* minor, unsigned int* build,
                                    unsigned int* revision);

}  // extern "C"
