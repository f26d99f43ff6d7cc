#pragma once

#include <string>
#include <vector>

#include <opencv2/core/mat.hpp>

// The records in which a count travels from stage to stage.
namespace kro {

// One value for each column of the working picture.
using Curve = std::vector<float>;

// The stage that made a mark. It sets the mark's colour in the picture and nothing else.
enum class MarkKind {
  Scan = 0,
  GapStage = 1,
  Alternation = 2,  // Also the two border valleys of the estimation method.
  NearMiddle = 3,
  Gradient = 4,
  Classifier = 5,
  Template = 6,
};

// A peak (a sheet) or a valley (a gap) on a curve.
struct PeakRecord {
  int pos;
  float value;
  bool isMax;
  MarkKind kind;
  double score;  // The stage's confidence, 0..1.
};
using Marks = std::vector<PeakRecord>;

struct PlateRecord {
  int start;
  int end;  // Where the space behind the sheet starts.
  double startScore;
  double endScore;
};

// The first and the last column of a stretch that a sheet template fits.
struct TemplateHit {
  int start;
  int end;
};

// Shares its pixels with the matrix it was made from.
struct NamedImage {
  std::string name;
  cv::Mat image;
};

struct CountWorkspace {
  std::vector<PlateRecord> plates;
  std::vector<NamedImage> images;  // The last one goes to the host.
  Curve profile;                   // The curve that was searched, on 0..1.
  Marks marks;

  void Clear() { *this = {}; }
};

}  // namespace kro
