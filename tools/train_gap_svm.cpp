// Trains the gap classifier on generated stacks and writes the text that the library embeds:
//
//   train_gap_svm engine/core/gap_svm.yml
//
// Everything is seeded, so the same build writes the same file.

#include <cmath>
#include <cstdio>
#include <exception>
#include <regex>
#include <stdexcept>

#include <opencv2/ml.hpp>

#include "engine/counting/estimation/gap_classifier.h"
#include "platform/files.h"
#include "platform/format.h"
#include "tools/gap_patches.h"

namespace {

// One gap column and one other from each. Every further support vector costs time at each load
// and at each classified column.
constexpr int kStacks = 100;

// Three decimals classify as well as nine, in a third of the text.
cv::Mat RoundedDescriptor(const kro::Engine& engine, const cv::Mat& picture, int column) {
  std::vector<float> descriptor;
  engine._compute_hog(picture, column, kro::kGapPatch, descriptor);
  for (float& value : descriptor) value = std::round(value * 1000) / 1000;
  return cv::Mat(descriptor, true).reshape(1, 1);
}

cv::Ptr<cv::ml::SVM> Train(const kro::Engine& engine) {
  cv::Mat descriptors;
  cv::Mat labels;
  cv::RNG random(1);
  for (int seed = 1; seed <= kStacks; ++seed) {
    const tools::LabelledColumns stack = tools::MakeFineStack(seed);
    const auto add = [&](const std::vector<int>& columns, int label) {
      const int column = columns[random(columns.size())];
      descriptors.push_back(RoundedDescriptor(engine, stack.filtered, column));
      labels.push_back(label);
    };
    add(stack.gaps, kro::kGapClass);
    add(stack.others, kro::kSheetClass);
  }
  cv::Ptr<cv::ml::SVM> svm = cv::ml::SVM::create();
  svm->setType(cv::ml::SVM::C_SVC);
  svm->setKernel(cv::ml::SVM::INTER);
  svm->setGamma(1);
  svm->setC(1);
  svm->setTermCriteria({cv::TermCriteria::COUNT + cv::TermCriteria::EPS, 10000, 1e-8});
  svm->train(descriptors, cv::ml::ROW_SAMPLE, labels);
  return svm;
}

// OpenCV writes every float with nine digits; the rounded ones need three.
std::string ShortenFloats(const std::string& text) {
  const std::regex number(R"(\b\d\.\d{8}e[-+]\d\d)");
  std::string shortened;
  auto rest = text.begin();
  for (std::smatch match; std::regex_search(rest, text.end(), match, number);) {
    shortened += match.prefix().str() + platform::Format("%.3f", std::stod(match.str()));
    rest = match.suffix().first;
  }
  return shortened.append(rest, text.end());
}

std::string TextOf(const cv::ml::SVM& svm) {
  cv::FileStorage storage(".yml", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  storage << svm.getDefaultName() << "{";
  svm.write(storage);
  storage << "}";
  return ShortenFloats(storage.releaseAndGetString());
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 2) throw std::invalid_argument("usage: train_gap_svm OUTPUT.yml");
  kro::Engine engine;
  const std::string text = TextOf(*Train(engine));
  engine.GapSvm = cv::Algorithm::loadFromString<cv::ml::SVM>(text);
  const tools::ClassifierScore score = tools::ScoreClassifier(engine);
  std::printf(
      "%d support vectors; on unseen stacks %.1f %% of the gaps found, %.1f %% of the "
      "other columns rejected\n",
      engine.GapSvm->getSupportVectors().rows, 100 * score.gapsFound, 100 * score.othersRejected);
  if (!platform::ReplaceFile(argv[1],
                             [&](FILE* file) { return platform::WriteValues(file, text); })) {
    throw std::runtime_error("cannot write the model");
  }
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return 1;
}
