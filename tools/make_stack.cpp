// Saves a generated stack with its ground truth, and prints their line for a training list.

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "tools/stack_generator.h"

int main(int argc, char** argv) try {
  if (argc != 5) throw std::invalid_argument("usage: make_stack NAME SHEETS PITCH SEED");
  const tools::StackRecipe recipe{
      .sheets = std::stoi(argv[2]), .pitch = std::stod(argv[3]), .seed = std::stoull(argv[4])};
  if (recipe.sheets < 1 || !(recipe.pitch >= 2)) {
    throw std::invalid_argument("a stack has at least 1 sheet and a pitch of at least 2");
  }
  std::fputs(tools::SavePair(tools::MakeStack(recipe), argv[1]).c_str(), stdout);
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return 1;
}
