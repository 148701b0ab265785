#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace olva::util::xml {

// Computes the replacement for the content of a selected element.
class ITransformationFunction {
 public:
  virtual ~ITransformationFunction() = default;
  virtual std::string apply(const std::string& input) = 0;
};

class StaticTransformationFunction : public ITransformationFunction {
 public:
  explicit StaticTransformationFunction(std::string replacement) : replacement_(std::move(replacement)) {}
  std::string apply(const std::string&) override { return replacement_; }

 private:
  std::string replacement_;
};

// Binds paths to transformation functions and collects where in the output
// the replacements of each entry were written.
class TransformationFunctionMap {
 public:
  using Span = std::pair<std::int32_t, std::int32_t>;  // offset, length
  struct Entry {
    std::string path;
    ITransformationFunction* function;
  };

  TransformationFunctionMap() = default;
  TransformationFunctionMap(const TransformationFunctionMap&) = delete;
  TransformationFunctionMap& operator=(const TransformationFunctionMap&) = delete;

  int addStaticReplacement(const std::string& path, const std::string& replacement);
  // The caller keeps the function alive while the map is used.
  int add(const std::string& path, ITransformationFunction* function);
  void recordSpan(std::size_t entry, Span span);
  std::vector<Span> getSpans(const std::string& path) const;
  std::vector<Span> getSpans(std::size_t entry) const;
  const std::vector<Entry>& getEntries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  std::vector<std::unique_ptr<ITransformationFunction>> ownedFunctions_;
  std::vector<std::vector<Span>> spans_;
};

}  // namespace olva::util::xml
