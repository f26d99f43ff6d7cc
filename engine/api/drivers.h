#pragma once

#include <string>

#include "engine/core/engine.h"

// Loading and training by the engine's NetworkKind. The int results are kSuccess or kFailure.
namespace kro {

// After a failure, a model that worked before the call is still in force.
int _init_engine(Engine& engine, const std::wstring& structurePath,
                 const std::wstring& parameterPath);
int _init_engine_a(Engine& engine, const std::string& structurePath,
                   const std::string& parameterPath);

// Only the narrow form loads a perceptron; it prints its verdict instead of logging it.
Status _load_trained_data(Engine& engine, const std::wstring& structurePath,
                          const std::wstring& parameterPath);
Status _load_trained_data_a(Engine& engine, const std::string& structurePath,
                            const std::string& parameterPath);

int _train(Engine& engine, const std::wstring& listPath, const std::wstring& modelPath,
           const std::wstring& outputPath);
int _train_a(Engine& engine, const std::string& listPath, const std::string& modelPath,
             const std::string& outputPath);

// The body of StopTrain.
int _stop_train(Engine& engine);

// Narrow entry points that are not exported. They alone can select the cluster method.
int _init_cluster_entry(Engine& engine, const char* modelPath);
int _init_fc_entry(Engine& engine, const char* modelPath);
int _train_cluster_entry(Engine& engine, const char* listPath, const char* modelPath);
int _train_fc_entry(Engine& engine, const char* listPath, const char* modelPath);

}  // namespace kro
