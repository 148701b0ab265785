#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "host/api/PackedBytes.h"
#include "host/api/TextShapes.h"
#include "host/iface/ResultCollector.h"

namespace olva::subhost {

// One finding as the collector hands it out.
struct Finding {
  enum class Kind : std::uint8_t { kError, kHint, kFormal };
  Kind kind = Kind::kError;
  std::string ticket;
  std::string feld;
  std::string feldName;
  std::string letzterIndex;
  std::string ersterIndex;
  std::string startIndex;
  std::string privateKennnummer;
  std::string vordruckZeilennummer;
  plugin2::iface::KontextPaare kontext;
  std::string regelPfad;
  std::string regelNummer;
  std::string pruefung;
  std::string fehlerart;
  std::string text;
};

// The texts of a finding in the order they are packed; the ticket first, so
// that it is read without the rest.
inline constexpr std::string Finding::*kPackedTexts[] = {
    &Finding::ticket,       &Finding::feld,        &Finding::feldName,          &Finding::letzterIndex,
    &Finding::ersterIndex,  &Finding::startIndex,  &Finding::privateKennnummer, &Finding::vordruckZeilennummer,
    &Finding::regelPfad,    &Finding::regelNummer, &Finding::pruefung,          &Finding::fehlerart,
    &Finding::text,
};
inline constexpr std::size_t kPackedTextCount = std::size(kPackedTexts);

// The place of a text among kPackedTexts.
constexpr std::size_t packedPlace(std::string Finding::*field) {
  std::size_t i = 0;
  while (kPackedTexts[i] != field) ++i;
  return i;
}

// The findings of a request, in order, packed: each finding is a few dozen
// bytes in blocks that never move (its texts by shape, TextShapes), so that a
// document with hundreds of thousands of findings stays small. Read back as
// copies.
class FindingList {
 public:
  // The finding with the kind given (its own kind is not read).
  void add(const Finding& finding, Finding::Kind kind);
  // The same with each text given as textOf(its place among kPackedTexts) and the context pairs given.
  template <class TextOf>
  void add(Finding::Kind kind, const TextOf& textOf, const plugin2::iface::KontextPaare& kontext) {
    record_.clear();
    record_.push_back(static_cast<char>(kind));
    for (std::size_t i = 0; i < kPackedTextCount; ++i) texts_.encode(textOf(i), record_);
    packed::appendVarint(record_, kontext.size());
    for (const auto& [name, wert] : kontext) {
      texts_.encode(name, record_);
      texts_.encode(wert, record_);
    }
    records_.push_back(bytes_.append(record_));
  }

  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  // Fills `into` with finding i, reusing its texts' storage.
  void read(std::size_t i, Finding& into) const;
  Finding operator[](std::size_t i) const;
  // Only the ticket of finding i.
  std::string ticketOf(std::size_t i) const;
  // Each ticket with the positions of its findings, in order; one pass over
  // the list, however many tickets it holds.
  std::map<std::string, std::vector<std::size_t>> positionsByTicket() const;
  // Only the kind and the rule path of finding i into `into`; the rest of it stays as it was.
  void readKind(std::size_t i, Finding& into) const;

  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Finding;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Finding;

    const_iterator(const FindingList* list, std::size_t i) : list_(list), i_(i) {}
    Finding operator*() const { return (*list_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return i_ == other.i_; }

   private:
    const FindingList* list_;
    std::size_t i_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  TextShapes texts_;
  packed::ByteArena bytes_;
  std::vector<const unsigned char*> records_;
  std::string record_;
};

}  // namespace olva::subhost
