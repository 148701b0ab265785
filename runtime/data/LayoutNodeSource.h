#pragma once

#include <string_view>
#include <utility>

namespace dravelrules_51_0 {

class IIdentifier;
class StoreLayout;

// Data that know the layout nodes of the values their walk hands out without
// a search by name.
class LayoutNodeSource {
 public:
  // layout.find(identifier.getName()).node.
  virtual int layoutNode(const IIdentifier& identifier, const StoreLayout& layout) const = 0;

  // One value of walkValues: its identifier (valid during the call), its
  // layoutNode, and its text where the data hold it in place (null: read
  // through IDaten::getWert, as an iterator's viewWert would refuse it).
  class ValueVisitor {
   public:
    virtual void visit(const IIdentifier& identifier, int node, const std::string_view* text) = 0;

   protected:
    ~ValueVisitor() = default;
  };
  // Every value in the order of the data's iterator, without an iterator.
  virtual void walkValues(const StoreLayout& layout, ValueVisitor& visitor) const = 0;

  template <class Visit>
  class VisitorOf final : public ValueVisitor {
   public:
    explicit VisitorOf(Visit visit) : visit_(std::move(visit)) {}
    void visit(const IIdentifier& identifier, int node, const std::string_view* text) override {
      visit_(identifier, node, text);
    }

   private:
    Visit visit_;
  };

 protected:
  ~LayoutNodeSource() = default;
};

}  // namespace dravelrules_51_0
