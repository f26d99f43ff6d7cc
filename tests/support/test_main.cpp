// Runs every test in an empty working directory of its own: the library writes its log there.

#include <cstdlib>
#include <filesystem>

#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;

class ScratchFolder : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    folder_ = fs::temp_directory_path() / "kestrovale-test-XXXXXX";
    if (!mkdtemp(folder_.data())) std::abort();
    fs::current_path(folder_);
  }

  void OnTestEnd(const testing::TestInfo&) override {
    fs::current_path(home_);
    fs::remove_all(folder_);
  }

  const fs::path home_ = fs::current_path();
  std::string folder_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ScratchFolder);
  return RUN_ALL_TESTS();
}
