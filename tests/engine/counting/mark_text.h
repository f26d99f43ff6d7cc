#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/workspace.h"

// Marks and plates as text: "v3 P6 v9" is a valley, a peak and a valley; "1-5" is a plate.
namespace support {

inline std::string Text(const kro::Marks& marks) {
  std::ostringstream text;
  for (const kro::PeakRecord& mark : marks) text << ' ' << (mark.isMax ? 'P' : 'v') << mark.pos;
  return text.str().erase(0, 1);
}

inline std::string Text(const std::vector<kro::PlateRecord>& plates) {
  std::ostringstream text;
  for (const kro::PlateRecord& plate : plates) text << ' ' << plate.start << '-' << plate.end;
  return text.str().erase(0, 1);
}

inline kro::Marks MarksOn(const kro::Curve& curve, const std::string& text) {
  kro::Marks marks;
  std::istringstream words(text);
  char type = 0;
  for (int pos = 0; words >> type >> pos;) {
    marks.push_back({pos, curve.at(pos), type == 'P', kro::MarkKind::Scan, 1.0});
  }
  return marks;
}

}  // namespace support
