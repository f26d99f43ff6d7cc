// The two pipelines under the switches that no export sets.

#include <opencv2/highgui.hpp>
#include <opencv2/imgcodecs.hpp>

#include "engine/model/network_setup.h"
#include "tests/support/engine_test.h"
#include "tests/support/model_bytes.h"
#include "tests/support/pictures.h"
#include "tools/stack_generator.h"

namespace {

// The calls to the window functions below, in order. The list outlives a test, so the fixture
// empties it.
support::Lines gWindowCalls;

}  // namespace

// These take the place of OpenCV's windows, which would need a screen and somebody to press a key.
void cv::namedWindow(const String&, int) { gWindowCalls.emplace_back("open"); }
void cv::imshow(const String& winname, InputArray) { gWindowCalls.push_back("show " + winname); }
int cv::waitKey(int) {
  gWindowCalls.emplace_back("wait");
  return 0;
}

namespace kro {
namespace {

using namespace support;
using testing::ElementsAre;

class Pipeline : public EngineTest {
 protected:
  Pipeline() {
    gWindowCalls.clear();
    // Loading takes a path, so the model has to be on disk first.
    WriteBytes("model", PassThroughModel(12));
    _load_net(engine, L"model", L"model");
    // The picture exists by now, because members are initialised before the constructor's body
    // runs.
    engine.Roi.width = picture.cols;
  }

  // The names of the pictures it leaves.
  Lines Count(Method method) {
    engine.NetworkKind = method;
    EXPECT_EQ(engine._count_image(picture, &workspace, 1), Status::Ok);
    // The stack has 40 sheets, so a switch that spoils the count fails here, whatever else a test
    // looks at.
    EXPECT_EQ(workspace.plates.size(), 40u);
    EXPECT_TRUE(engine.ResultImage.empty());
    Lines names;
    for (const NamedImage& image : workspace.images) names.push_back(image.name);
    return names;
  }

  // Whether the last picture has a pixel of this colour in its upper half.
  bool Shows(const cv::Scalar& colour) const {
    cv::Mat found;
    // With the colour as both bounds, only exact matches pass. The order is blue, green, red, so
    // {0, 0, 255} is red. Only the last picture is searched, so a caller must know which one that
    // is.
    cv::inRange(workspace.images.back().image.rowRange(0, picture.rows / 2), colour, colour, found);
    return cv::countNonZero(found) > 0;
  }

  cv::Mat picture = tools::MakeStack({.sheets = 40, .gapWidth = 0.2}).picture;
  CountWorkspace workspace;
};

TEST_F(Pipeline, EachMethodLeavesItsPictures) {
  EXPECT_THAT(Count(Method::FullyConnected), ElementsAre("Blurred", "Predicted"));
  // The workspace is used again and exactly two names come back, so a count does not add to the
  // pictures of the one before.
  EXPECT_THAT(Count(Method::Convolutional), ElementsAre("Blurred", "Predicted"));
  EXPECT_THAT(Count(Method::Estimation), ElementsAre("Blurred", "Projection", "Peaks"));
  EXPECT_TRUE(Shows({0, 0, 255}) && Shows({255, 0, 0}) && Shows({0, 255, 0}));
  // The marks are drawn on a copy. If both entries shared their pixels, the projection would show
  // the marks too.
  EXPECT_FALSE(SamePixels(workspace.images[1].image, workspace.images[2].image));
  EXPECT_THAT(gWindowCalls, ElementsAre());

  // An empty picture has a status of its own, while an absent workspace is bad input, and both
  // methods must agree on that.
  for (const Method method : {Method::FullyConnected, Method::Estimation}) {
    engine.NetworkKind = method;
    EXPECT_EQ(engine._count_image({}, &workspace, 1), Status::EmptyPicture);
    EXPECT_EQ(engine._count_image(picture, nullptr, 1), Status::BadInput);
  }
}

TEST_F(Pipeline, TheLearnedMethodCanHandOutItsAnnotations) {
  engine.HideProjection = false;
  EXPECT_THAT(Count(Method::FullyConnected), ElementsAre("Blurred", "Predicted", "Projection"));
  EXPECT_EQ(workspace.images.back().image.at<cv::Vec3b>(170, 6), cv::Vec3b(0, 255, 0));
  EXPECT_FALSE(Shows({0, 0, 255}));
  // The plates were drawn without this switch; it adds the red and the blue of the marks.
  engine.DrawMarks = true;
  Count(Method::FullyConnected);
  EXPECT_TRUE(Shows({0, 0, 255}) && Shows({255, 0, 0}));
}

TEST_F(Pipeline, DebugModeShowsThePictures) {
  engine.DebugMode = true;
  Count(Method::FullyConnected);
  EXPECT_THAT(gWindowCalls, ElementsAre("open", "show ", "wait"));
  Count(Method::Estimation);
  // The list was not emptied in between. One wait is left from the learned method, so the
  // estimation method stops twice.
  EXPECT_EQ(Beginning(gWindowCalls, "wait").size(), 3u);
}

TEST_F(Pipeline, TheEdgeStepCountsInTheNetworksOutput) {
  // A network that gives its blue channel back, on 0..1.
  cv::dnn::LayerParams layer;
  layer.set("kernel_size", 1);
  layer.set("num_output", 1);
  // The weights take the first channel only, and the output is (blue + 104) / 255. This gives the
  // channel back when the input arrives 104 lower: 200 comes in as 96 and leaves as 200 / 255.
  layer.blobs = {cv::Mat1f({1.0f / 255, 0.0f, 0.0f}).reshape(1, {1, 3, 1, 1}),
                 cv::Mat1f(1, 1, 104.0f / 255)};
  engine.EdgeNet.addLayerToPrev("blue", "Convolution", layer);
  engine.UseEdgeNet = true;
  Count(Method::Estimation);
  // These windows appear without debug mode, unlike the ones above.
  EXPECT_THAT(gWindowCalls, ElementsAre("show in", "show out", "wait"));
  EXPECT_EQ(cv::imread("_out.jpg").size(), picture.size());
}

}  // namespace
}  // namespace kro
