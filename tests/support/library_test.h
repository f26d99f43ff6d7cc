/*
 * Loads the library at run time and offers its functions to tests as typed pointers. Building a
 * Library opens the file and looks up every name, throwing the loader's message if one is absent;
 * LibraryTest then installs Collect and discards messages left by earlier tests.
 */
#pragma once

#include <dlfcn.h>

#include <memory>
#include <stdexcept>

#include <gmock/gmock.h>
#include <kestrovale/kestrovale.h>

#include "tests/support/counted.h"
#include "tests/support/messages.h"
#include "tests/support/scratch.h"

namespace support {

// The shared library, freshly loaded, with its exports as members.
class Library {
  static void* Check(void* found) {
    if (!found) throw std::runtime_error(dlerror());
    return found;
  }
  template <class Function>
  Function* Find(const char* name) {
    return reinterpret_cast<Function*>(Check(dlsym(handle_.get(), name)));
  }

  // Must stay declared before the pointers: members initialise in declaration order, and each Find
  // needs the open handle.
  std::shared_ptr<void> handle_{Check(dlopen(KESTROVALE_LIBRARY, RTLD_NOW)), dlclose};

 public:
#define EXPORT(name) decltype(::name)* const name = Find<decltype(::name)>(#name)
  EXPORT(CountSheetsEst);
  EXPORT(CountSheetsEst_SimpleForDotnet);
  EXPORT(CountSheetsMacro);
  EXPORT(CountSheetsMicro);
  EXPORT(GetLibVersion);
  EXPORT(InitEngineMacroW);
  EXPORT(InitEngineMicroW);
  EXPORT(ReleaseCImage);
  EXPORT(ReleaseCImagePtr);
  EXPORT(StopTrain);
  EXPORT(TrainMacroW);
  EXPORT(TrainMicroW);
#undef EXPORT
  // This function has C++ linkage, so it is found by its mangled name.
  long (*const SetMessageCallback)(MessageCallback) =
      Find<long(MessageCallback)>("_ZN3kro18SetMessageCallbackEPFvPwE");
};

// A host that knows nothing but the exports.
class LibraryTest : public testing::Test, protected Library {
 protected:
  LibraryTest() {
    SetMessageCallback(Collect);
    TakeMessages();
  }
};

}  // namespace support
