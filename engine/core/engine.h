#pragma once

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <kestrovale/kestrovale.h>
#include <opencv2/core/mat.hpp>
#include <opencv2/dnn/dnn.hpp>

#include "engine/core/cluster_model.h"
#include "engine/core/handshake.h"
#include "engine/core/settings.h"
#include "engine/core/status.h"
#include "engine/core/workspace.h"

namespace cv::ml {
class ANN_MLP;
class SVM;
}  // namespace cv::ml

namespace Torv::NN {
class NeuralNetwork;
namespace Training {
class NetworkTraining;
}  // namespace Training
}  // namespace Torv::NN

namespace kro {

// What loading, training and counting dispatch on. The exports select only FullyConnected and
// Estimation.
enum class Method {
  Cluster = 0,
  Convolutional = 1,
  FullyConnected = 2,
  Perceptron = 3,
  Estimation = 4,
};

// All the state of the library. The host runs one operation at a time, so only what StopTrain
// touches is guarded: the handshake, the callback and the log.
struct Engine : EngineSettings {
  Engine();

  Method NetworkKind = Method::FullyConnected;
  std::atomic<::MessageCallback> MessageCallback = nullptr;

  // Switches for developers; nothing in the library changes them.
  bool DebugMode = false;       // Windows that wait for a key, more log lines, CSV dumps.
  bool DrawPlates = true;       // When clear, the estimation method also finds no plates.
  bool DrawMarks = false;       // The learned method draws its curves and marks.
  bool HideProjection = true;   // When clear, the learned method hands out its annotated picture.
  bool PrintModelInfo = false;  // Loading and training describe the model in the log.
  bool UseEdgeNet = false;      // The estimation method counts in EdgeNet's picture.

  // The count in progress.
  float Scale = 1.0f;
  cv::Mat ResultImage;
  CountWorkspace* CurrentResult = nullptr;  // Valid during a count only.
  Curve NormalizedProfile;                  // The 0..1 form of the curve normalised last.

  TrainingHandshake Handshake;
  FILE* LogFile = nullptr;  // Stays open until the process ends.

  // The models.
  ClusterModel Clusters;
  std::shared_ptr<Torv::NN::NeuralNetwork> Network;
  bool NetworkLearned = false;  // Network's parameters were loaded or trained, not just drawn.
  std::shared_ptr<Torv::NN::Training::NetworkTraining> Trainer;
  std::string NarrowModelPath;
  std::string NarrowOutputModelPath;
  std::wstring ModelPath;
  std::wstring OutputModelPath;
  cv::Ptr<cv::ml::ANN_MLP> Mlp;
  cv::dnn::Net EdgeNet;

  // The gap classifier, and the geometry in pixels of the descriptor it was trained on.
  int HogWindowWidth = 16;
  int HogWindowHeight = 256;
  int HogCellSize = 8;
  int HogBinCount = 9;
  cv::Ptr<cv::ml::SVM> GapSvm;

  // ---- The counting stages that need the engine's state; engine/counting defines them. ----

  // Counts the working picture by the method of NetworkKind.
  Status _count_image(const cv::Mat& picture, CountWorkspace* workspace, float scale);
  // Rescales the profile to lo..hi and keeps its 0..1 form. A flat one becomes all lo and all 0.
  void _normalize_projection(float lo, float hi, Curve& profile);
  Status _draw_plates(const CountWorkspace& workspace, cv::Mat* picture) const;

  // The learned method. Its pitch estimate leaves the limits alone when it finds nothing.
  void _estimate_pitch(const Curve& profile, int margin, int& lower, int& upper) const;
  Status _predict_fc(const Curve& profile, Curve& out) const;
  Status _render_predicted(const cv::Mat& grey, const Curve& prediction, cv::Mat& output) const;
  void _find_peaks(Curve& curve, int pitch, Marks& marks) const;
  Status _split_plates(const Curve& curve, const Marks& marks, std::vector<PlateRecord>& plates);

  // The estimation method.
  Status _count_image_est(const cv::Mat& picture, CountWorkspace* workspace, float scale);
  cv::Mat _detect_edges(const cv::Mat& grey);
  void _estimate_pitch_est(const Curve& profile, int margin, int& lower, int& upper);
  void _match_templates(std::vector<TemplateHit>& hits, const Curve& profile) const;
  void _insert_plate_edge_marks(const std::vector<TemplateHit>& hits, Marks& marks,
                                const Curve& profile) const;
  void _find_peaks_est(const Curve& profile, int pitch, Marks& marks, bool noInsert);
  void _fill_missing_valley_svm(const cv::Mat& grey, const Curve& profile, Marks& marks, int width,
                                float factor) const;
  int _classify_window(const cv::Mat& grey, int column) const;
  void _compute_hog(const cv::Mat& grey, int column, cv::Size patch,
                    std::vector<float>& descriptor) const;
  void _split_plates_est(const Curve& profile, Marks& marks, CountWorkspace& workspace);
};

// Set by the first successful initialisation and never cleared. Until then every count takes the
// host's pitch limits.
extern bool gEngineInitialized;

}  // namespace kro
