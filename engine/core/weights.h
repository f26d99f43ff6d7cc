#pragma once

// The functions that EngineSettings can point to.
namespace kro {

// Window lengths for a plate width.
int _same_width(int width);
int _kernel_width(int width);

// Target shapes: the value at offset i of a sheet n columns wide.
double _half_sine_weight(int n, int i);
double _clipped_triangle_weight(int n, int i);
double _triangle_weight(int n, int i);
double _raised_sine_weight(int n, int i);

}  // namespace kro
