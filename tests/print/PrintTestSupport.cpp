#include "tests/print/PrintTestSupport.h"

#include "host/print/PrintIdentifier.h"

namespace olva::printtest {

namespace {

// Iterates a single field.
class OneFieldIterator : public plugin2::iface::IPrintDatenIterator {
 public:
  OneFieldIterator(std::string name, std::string value) : identifier_(std::move(name), {1, 1}), value_(std::move(value)) {}
  bool hasNext() const override { return !done_; }
  void next() override { done_ = true; }
  const plugin2::iface::IPrintIdentifier& getIdentifier() const override { return identifier_; }
  std::string getWert() const override { return value_; }

 private:
  print2::PrintIdentifier identifier_;
  std::string value_;
  bool done_ = false;
};

}  // namespace

bool FakePrintDaten::getDatenIteratorAb(const std::string& feld,
                                        std::shared_ptr<plugin2::iface::IPrintDatenIterator>& iterator) const {
  const auto it = werte.find(feld);
  if (it == werte.end()) return false;
  iterator = std::make_shared<OneFieldIterator>(it->first, it->second);
  return true;
}

print2::BaseIntrusivePtr<print2::DataItemDataField> makeField(
    const std::vector<std::pair<std::string, print2::VariableValue>>& properties) {
  print2::BaseIntrusivePtr<print2::AbstractDataItem> item(new print2::AbstractDataItem);
  for (const auto& [name, value] : properties) item->setProperty(name, value);
  return print2::BaseIntrusivePtr<print2::DataItemDataField>(new print2::DataItemDataField(item));
}

}  // namespace olva::printtest
