#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include "base/ThreadKept.h"
#include "runtime/foundation/ILogger.h"
#include "runtime/foundation/IXMLReader.h"
#include "runtime/xml/KXMLElementTree.h"
#include "runtime/xml/UniversalStringTranscoder.h"

namespace dravelrules_51_0 {

class DatenImpl;
class StoreLayout;

// Input the reader refuses outright (a DOCTYPE, an external resource,
// nesting beyond the limit); ends the parse like a fatal error.
struct RefusedKXMLInput {
  std::string message;
};

// Turns the parser's events of one payload into values keyed by element path
// and repetition indices per parent instance. One handler per document.
// Namespace declarations the parser reports as attributes are not counted.
class KXMLNutzdatenHandler final : public xercesc::DefaultHandler {
 public:
  // Elements nested deeper than this are refused.
  static constexpr std::size_t MAX_DEPTH = 256;

  KXMLNutzdatenHandler(const XMLReadTargets& targets, std::string datenart, std::string rootElementName,
                       bool rootGroupLevelAsRoot, std::string rootGroupName, bool readRabeDaten, ILogger* logger,
                       std::vector<XMLReadError>& errors);
  ~KXMLNutzdatenHandler() override;

  // The data to read into hold the layout: values whose path the layout
  // knows go in by the place the element tree keeps for it under layoutKey,
  // a key that stands for this layout alone.
  void storeByLayout(DatenImpl& daten, const StoreLayout& layout, std::uint64_t layoutKey);
  // The data to read into (targets.daten) take each value that goes in by
  // its element's path with the memo of the path's name.
  void storeWithMemos(KXMLMemoData& daten) { memoDaten_ = &daten; }
  // The values held for the data with memos go in; each read that stores
  // with memos ends with it (the parse's events stay apart from the storing).
  void storeHeldValues();

  void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                    const xercesc::Attributes& attributes) override;
  void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
  void characters(const XMLCh* const chars, const XMLSize_t length) override;
  // startElement, endElement and characters, inline for a handler that
  // forwards the events.
  void readStart(const XMLCh* localname, const xercesc::Attributes& attributes);
  void readEnd(const XMLCh* localname);
  void readCharacters(const XMLCh* chars, std::size_t length);
  void warning(const xercesc::SAXParseException& exception) override;
  void error(const xercesc::SAXParseException& exception) override;
  void fatalError(const xercesc::SAXParseException& exception) override;
  xercesc::InputSource* resolveEntity(const XMLCh* const publicId, const XMLCh* const systemId) override;

  const UniversalStringTranscoder& getTranscoder() const { return transcoder_; }

 private:
  static constexpr const XMLCh* NUTZDATEN = u"Nutzdaten";
  static constexpr const XMLCh* ANHAENGE = u"Anhaenge";
  // Stops at the first difference, without measuring the parser's text first.
  static bool equals(const XMLCh* a, const XMLCh* b) {
    while (*a == *b && *b != 0) {
      ++a;
      ++b;
    }
    return *a == *b;
  }
  [[noreturn, gnu::cold, gnu::noinline]] static void refuseNesting();
  // endElement of an element whose text is not read.
  void endContainer();
  // The common element's start when its node is not the one guessed.
  [[gnu::noinline]] void enterChild(const XMLCh* localname) { enter(childOf(localname)); }
  // startElement of all but the common element, once the element counts.
  void startAnyElement(const XMLCh* localname, const xercesc::Attributes& attributes);
  void startRoot(const XMLCh* name, const xercesc::Attributes& attributes);
  void readAnhaengeVersion(const xercesc::Attributes& attributes);
  // Under the local name, or for the root element under the root group name.
  void push(const XMLCh* localname, bool asRootGroup);
  // The child of the open element's node by the local name.
  KXMLElementTree::Node childOf(const XMLCh* localname) {
    const Open& parent = open_[top_];
    return tree_.nextChild(parent.node, parent.lastChild, localname, [&] { return transcoder_.toUtf8(localname); });
  }
  // An element of the node starts.
  void enter(KXMLElementTree::Node node) {
    open_[++top_] = Open{node, KXMLElementTree::NONE};
    occurrences_[top_ - 1] = tree_.start(node);
  }
  // Of each open element, its number among the elements of its path.
  std::span<const int> occurrences() const { return {occurrences_, top_}; }
  // The occurrences in the kept vector of indices, for an interface that takes one.
  const std::vector<int>& occurrenceList();
  // characters of all but the common piece.
  void charactersAnyWay(const XMLCh* chars, std::size_t length);
  // The piece of text and those after it wait for the element's end.
  void holdRest(const XMLCh* chars, std::size_t length);
  // endElement of an element whose text is read.
  void endLeaf();
  // endLeaf's value for all but the common one: of the annex group, logged
  // (as the logger answered for this value), with text still to join or
  // with attributes (which it drops).
  void addValueAnyWay(bool logged);
  // The open element's alias and referenzId go.
  void dropAttributes();
  // The value of the open element through the data's own interface.
  void addWert(const std::string& name, const std::vector<int>& indices, std::string_view value);
  // addWert of the value of the node's path.
  void addNodeWert(KXMLElementTree::Node node, std::string_view value);
  // True when the value went in by the layout's place of the element's path.
  bool addByLayout(std::string_view value);
  void findLayoutPlace(KXMLElementTree::Node node, KXMLElementTree::LayoutPlace& place) const;
  void pop();
  // Held until storeHeldValues: the value of the node's path at the open elements' occurrences.
  void holdValue(KXMLElementTree::Node node, std::string_view value);
  std::optional<std::string> attribute(const xercesc::Attributes& attributes, const XMLCh* name) const;
  void addError(const XMLReadError& error) { errors_.push_back(error); }
  std::string anhaengeVersion() const;

  // An open element: its node, and the node of its child that ended last.
  struct Open {
    KXMLElementTree::Node node;
    KXMLElementTree::Node lastChild;
  };
  // Room kept per thread for the next read (a read inside a read has its own).
  struct Buffers {
    // The open elements from the second on, below them the document.
    Open open[MAX_DEPTH + 1];
    int occurrences[MAX_DEPTH];  // see occurrences()
    // The open element's text: its UTF-8 in utf8 (whose size is room, the
    // text's bytes are utf8Length), from the first piece that is no text
    // of its own on in rest.
    std::string utf8;
    std::u16string rest;
    std::vector<int> indices;
    std::string value;
    std::string anhaengeName;
    // The values waiting for the data with memos, the first heldCount of
    // them; each keeps its room for the next read.
    struct Held {
      KXMLElementTree::Node node;
      std::vector<int> occurrences;
      std::string text;
    };
    std::vector<Held> held;
    std::size_t heldCount = 0;
  };

  bool rootPending_ = true;
  bool leafPending_ = false;
  std::size_t depth_ = 0;  // every open element, also the invisible ones
  KXMLElementTree::Lease treeLease_;
  KXMLElementTree& tree_ = treeLease_.get();
  olva::base::KeptLease<Buffers> buffers_{[] { return std::make_unique<Buffers>(); }};
  Open* const open_ = buffers_.get().open;
  std::size_t top_ = 0;  // the open elements
  int* const occurrences_ = buffers_.get().occurrences;
  bool bottomIsAnhaenge_ = false;
  std::string& utf8_ = buffers_.get().utf8;
  std::size_t utf8Length_ = 0;
  bool restPending_ = false;
  std::optional<std::string> alias_;
  std::optional<std::string> referenzId_;
  bool attributesHeld_ = false;  // whether alias_ or referenzId_ holds one
  std::string& anhaengeName_ = buffers_.get().anhaengeName;
  DatenImpl* layoutDaten_ = nullptr;
  KXMLMemoData* memoDaten_ = nullptr;
  const StoreLayout* layout_ = nullptr;
  std::uint64_t layoutKey_ = 0;
  struct RootGroupPart {
    std::u16string key;  // the element name it stands for
    std::string name;
  };
  std::vector<RootGroupPart> rootGroupParts_;  // of the root group name, between its slashes

  const std::string datenart_;
  const std::string rootElementName_;
  const bool rootGroupLevelAsRoot_;
  const std::string rootGroupName_;
  const bool readRabeDaten_;
  const XMLReadTargets targets_;
  ILogger* const logger_;
  std::vector<XMLReadError>& errors_;
  UniversalStringTranscoder transcoder_;
};

inline void KXMLNutzdatenHandler::readStart(const XMLCh* localname, const xercesc::Attributes& attributes) {
  if (++depth_ > MAX_DEPTH) refuseNesting();
  utf8Length_ = 0;
  restPending_ = false;
  if (equals(localname, NUTZDATEN)) return;
  leafPending_ = true;
  // The common element: below the root element, without attributes, not the
  // annex group (before the root no element is open).
  if (top_ != 0 && !attributesHeld_ && (localname[0] != ANHAENGE[0] || !equals(localname, ANHAENGE)) &&
      attributes.getLength() == 0) {
    const Open& parent = open_[top_];
    const KXMLElementTree::Node guess = tree_.guessedChild(parent.node, parent.lastChild, localname);
    if (guess == KXMLElementTree::NONE) {
      enterChild(localname);
      return;
    }
    enter(guess);
    return;
  }
  startAnyElement(localname, attributes);
}

inline void KXMLNutzdatenHandler::readEnd(const XMLCh* localname) {
  --depth_;
  if (equals(localname, NUTZDATEN)) return;
  if (leafPending_ && top_ > 0) {
    endLeaf();
    return;
  }
  endContainer();
}

// Only a leaf's text is read: once an element ended in the open one, what
// follows is not. Each piece is written as UTF-8 right away; from the first
// piece that is no text of its own on (an unpaired surrogate, a pair split
// between pieces) the pieces wait for the end, to be written together.
inline void KXMLNutzdatenHandler::readCharacters(const XMLCh* chars, std::size_t length) {
  if (!leafPending_) return;
  // Most pieces: ASCII that fits the room.
  if (!restPending_ && utf8Length_ + length <= utf8_.size() &&
      UniversalStringTranscoder::writeAscii(utf8_.data() + utf8Length_, chars, length)) {
    utf8Length_ += length;
    return;
  }
  charactersAnyWay(chars, length);
}

}  // namespace dravelrules_51_0
