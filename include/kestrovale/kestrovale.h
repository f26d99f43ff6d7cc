// Kestrovale counts the sheets in a picture of a steel stack, and trains the network it counts
// with. The sheets lie side by side: bands of columns, parted by dark gaps. This is the manual.
//
// Ownership. The host owns all that it passes; the library keeps no pointer to it after the call.
//
// Threads. There is one engine, so call one function at a time; only StopTrain and
// kro::SetMessageCallback may run beside another, or within the callback. The library starts no
// thread, but OpenCV converts and enlarges pictures on a pool, and can end the process when a
// thread will not start. Stop a training before you exit or unload, or the process crashes; never
// cancel its thread.
//
// Failure is the result -1, also for a null path, parameter record or version pointer. No
// exception leaves the library: it becomes one line in the log.
//
// Messages go, as UTF-8, to Log/dll_YYYYMMDD.log and, while a callback is set, to it and to
// standard output. Callback or not, a training makes standard output unbuffered and prints its
// progress there: a pipe that nobody reads blocks the training, and StopTrain with it.
//
// Paths are native wide strings (32 bits a character), whatever the locale. A backslash is a
// separator. A relative path starts at the working directory, also inside a training list.

#pragma once

#include <cstdint>

#include "image.h"

#define KESTROVALE_EXPORT __attribute__((visibility("default")))

#pragma pack(push, 4)

struct CountParams {
  // The region: columns left..right - 1 of rows top..bottom - 1, tight on the stack, as its ends
  // count as gaps. Any -1 means the whole picture but its last column and row. Create an 8-bit
  // picture with a negative height, as Load does: a bottom-up one is counted upside down.
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
  int32_t maxSheets;  // The capacity of the SheetResult array.
  // The pitch in pixels, one sheet and one gap: pass p and p + 1, or -1 and -1 to have it
  // estimated. A model's may hold instead; see "What carries over".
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

// Receives each message, cut at 2047 characters and valid during the call, on the thread that logs:
// during a StopTrain, on two at once. If it throws, that message stays out of the log.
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
//   input        8, 24 or 32 bits a pixel; 8 bits are read as palette indices.
//   sheets       Receives the sheets from left to right; on a very noisy picture two neighbours
//                may overlap, and the last may end just behind the region. A count above
//                params->maxSheets is still returned, but then nothing is written. May be null.
//   columnCount  In: the capacity of `graph` (a negative one is 0). Out: the records written.
//   graph        Receives one record a column, or two when CountSheetsEst enlarges the picture (at
//                a pitch of 3 or less, or above 10 in a region 211 to 269 columns wide). Skipped
//                when it or columnCount is null.
//   output       Receives a 24-bit picture of the region in place of what it held (fastest when it
//                is reused); it may be `input`, or null. Call ReleaseCImage on it afterwards.
//
// These give -1 without a message:
//   - a null input or params, an empty picture, or another number of bits a pixel;
//   - a region that is inverted, leaves the picture, or misses its left or its right third;
//   - CountSheetsEst: a pitch that is still too small on the enlarged picture;
//   - CountSheetsMicro: the model is not a micro model.
// These give -1 and one line in the log:
//   - a region lower than 200 rows, or a lack of memory (which may leave `output` empty);
//   - CountSheetsEst: the pitch was to be estimated and none was found;
//   - CountSheetsMacro, CountSheetsMicro: there is no model, or its prediction is not finite.
//
// What carries over from count to count:
//   - Once an initialisation has succeeded, a macro model's plate width w and w + 1 replace the
//     host's limits, also in CountSheetsEst; only an enlarged picture takes the host's, doubled.
//     A model of width 60, as every micro model is, replaces its limits by each pitch it finds.
//     Beside a micro model, CountSheetsEst takes the host's limits and leaves the model's alone.
//   - CountSheetsEst at a pitch of 4 can lower its clear-edge threshold from 25 to 18, for good.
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

// Ends the hold that a count leaves on its output picture, if there is one. The pixels stay.
KESTROVALE_EXPORT void ReleaseCImage(ATL::CImage* image);

// Destroys and deletes a picture that the host made with new. Does nothing for null.
KESTROVALE_EXPORT void ReleaseCImagePtr(ATL::CImage* image);

// ---- Models ------------------------------------------------------------------------------------
//
// A macro model knows one pitch. A micro model scales every picture to the pitch it has estimated.
// The two functions are the same: the file says which kind it holds. They return 0, or -1 for a
// file that is not a whole model with a plate width of 1 or more; the earlier model then stays in
// force. A model saved before its first epoch loads, although it has learned nothing. A missing
// file gives -1 and is created without parameters (not if a failure has left no plate width). It
// has the engine's kind and width, at first micro, and decides those of a later training into it.

KESTROVALE_EXPORT int InitEngineMacroW(const wchar_t* modelPath);
KESTROVALE_EXPORT int InitEngineMicroW(const wchar_t* modelPath);

// ---- Training ----------------------------------------------------------------------------------
//
// TrainMacroW takes a training list: UTF-8 without a byte-order mark, in which nothing is trimmed.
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
// The second picture of a pair has the size of the first. Its middle row is non-zero on the GAPS:
//
//   raw    ######..######..######..######
//   gaps   ______##______##______##______
//
// TrainMicroW takes a list set: the line [TrainList], then the path of one training list a line.
// The lists may differ in their plate width; one that cannot be opened is logged and skipped.
//
// A key that a list does not name keeps its value from the last list, or from a model initialised
// or continued since; but DataType becomes empty. A negative Iterations sets no limit. An existing
// model file decides between macro and micro; one with parameters is continued at the rate from
// before the call, not the list's. Every 100 epochs a snapshot, itself a model, replaces any file
// named modelPath + epoch. Files are replaced whole, so a crash or a power cut loses no model.
//
// They return 0 when the model is saved; it is then the engine's, unless it is new and has had no
// epoch. After -1 the engine's model is as it was. There is no message for the wrong kind of file
// or a missing set. The log names: a list that is unreadable or not UTF-8; an unusable number, a
// PlateWidth below 1, a BatchSize outside 1..1048576; no samples, or ones that do not fit the
// model; a model file that is unreadable, unwritable, or has parameters but does not load; and a
// divergence (a last cost above 1, or a value not finite), which resets the rate to its default.

KESTROVALE_EXPORT int TrainMacroW(const wchar_t* listPath, const wchar_t* modelPath,
                                  MessageCallback callback);
KESTROVALE_EXPORT int TrainMicroW(const wchar_t* listPath, const wchar_t* modelPath,
                                  MessageCallback callback);

// Ends the running training after its current picture pair or epoch, and waits for that. It saves
// the parameters as they are, even before the first epoch, and returns 0 (-1 if it has diverged, or
// is a list set with no sample yet). With no training running StopTrain returns at once; from the
// callback on the training thread it asks and does not wait. Returns 0.
KESTROVALE_EXPORT int StopTrain();

// The library's version. 0, or -1 with the outputs untouched.
KESTROVALE_EXPORT int GetLibVersion(unsigned int* major, unsigned int* minor, unsigned int* build,
                                    unsigned int* revision);

}  // extern "C"
