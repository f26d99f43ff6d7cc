#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "nn/neural_network.h"

// A learned-parameter block is the magic, the version byte 4 and the record of every layer that
// has one. It holds values and no shape: its reader needs a network built like its writer's.
// Every failure is a plain false. Nothing is rolled back, neither in the file nor in the network.
namespace Torv::NN {

inline constexpr std::array<char, 4> kFileMagic = {'Q', 'K', 'T', 'F'};
inline constexpr std::array<char, 5> kBlockHead = {kFileMagic[0], kFileMagic[1], kFileMagic[2],
                                                   kFileMagic[3], 4};

// Writes one block to an open stream. Whether it reached the disk shows only on closing.
bool WriteLearnedParams(const NeuralNetwork& network, FILE* file);

// Writes a new file of one block.
bool SaveLearnedParams(const NeuralNetwork& network, const std::string& path);
bool SaveLearnedParamsW(const NeuralNetwork& network, const std::wstring& path);

// Adds a block to the end of a file, which is created when it is missing.
bool AppendLearnedParams(const NeuralNetwork& network, const std::string& path);
bool AppendLearnedParamsW(const NeuralNetwork& network, const std::wstring& path);

// Reads the block that a file begins with.
bool LoadLearnedParams(NeuralNetwork& network, const std::string& path);
bool LoadLearnedParamsW(NeuralNetwork& network, const std::wstring& path);

// Searches for the first block and reads it. A byte that breaks a partial match cannot begin a new
// one, so a block behind a stray 'Q' is missed.
bool ScanLoadLearnedParams(NeuralNetwork& network, const std::string& path);
bool ScanLoadLearnedParamsW(NeuralNetwork& network, const std::wstring& path);

// The trailer form has no magic and ends in 1024 bytes that begin with "MODEL_END". Its reader
// finds it through a 32-bit distance stored at offset 0x100400 and counted from there, which
// whoever lays out the file must put in place: the writer does not.
bool AppendLearnedParamsWithTrailer(const NeuralNetwork& network, const std::wstring& path);
bool LoadLearnedParamsFromTrailer(NeuralNetwork& network, const std::wstring& path);

}  // namespace Torv::NN
