#pragma once

#include <array>
#include <vector>

#include "engine/core/workspace.h"

// Profile shapes that are known to be one sheet, however many dips they show.
namespace kro {

// A shape's values on 0..1, one a column, then kTemplateEnd.
using TemplateRow = std::array<float, 96>;
inline constexpr float kTemplateEnd = -1.0f;

extern const std::array<TemplateRow, 26> sheet_templates;

int _template_length(const TemplateRow& row);

// NaN when either side is all zeros.
double _cosine_similarity(const float* a, const float* b, int count);

// By start; hits with the same start keep their order.
void _sort_template_hits(std::vector<TemplateHit>& hits);

}  // namespace kro
