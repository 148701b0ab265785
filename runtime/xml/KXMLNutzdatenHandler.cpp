/*
 * Receives the SAX events of a kXML read and turns the text of leaf elements into values under
 * their path and repetition indices. Starting elements descend in the thread's element tree, with
 * open_, occurrences_ and top_ as the stack of open levels; text gathers in utf8_, or in a UTF-16
 * rest where a piece cannot be converted by itself. At a leaf's end the value goes to its place in
 * the layout, to the list of held values or to the data by name. Held values reach the data only
 * through storeHeldValues, which has to run before the handler is destroyed.
 */
#include "runtime/xml/KXMLNutzdatenHandler.h"

#include <algorithm>
#include <string_view>

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>

#include "runtime/data/DatenImpl.h"
#include "runtime/data/StoreLayout.h"
#include "runtime/foundation/LogGuards.h"
#include "runtime/xml/KXMLIdentifierImpl.h"

namespace dravelrules_51_0 {

namespace {

// Bytes of a held value's text kept for the next read.
constexpr std::size_t KEPT_HELD_TEXT = 256;

const XMLReadError VERSION_NOT_SET{"VersionNotSet", "The version information for the model is not set."};
const XMLReadError INVALID_ATTRIBUTES{"InvalidAttributesPresent",
                                      "There are XML elements with additional invalid attributes."};
const XMLReadError ANHAENGE_VERSION_NOT_SET{"AnhaengeVersionNotSet",
                                            "The version for the root group 'Anhaenge' is not set."};

const XMLCh* const SCHEMA_INSTANCE = u"http://www.w3.org/2001/XMLSchema-instance";

// The attributes a parser that reports no namespace declarations reports.
XMLSize_t countedAttributes(const xercesc::Attributes& attributes) {
  XMLSize_t count = attributes.getLength();
  for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
    const std::u16string_view name(attributes.getQName(i));
    // xmlns and xmlns:xsi are taken off, xmlnsfoo is not: with xmlns:xsi, version and art the
    // result is 2. substr cuts a shorter name without throwing, and it does not match.
    if (name.substr(0, 5) == u"xmlns" && (name.size() == 5 || name[5] == u':')) --count;
  }
  return count;
}

std::string indexList(const std::vector<int>& indices) {
  std::string text = "[";
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(indices[i]);
  }
  return text + "]";
}

}  // namespace

KXMLNutzdatenHandler::KXMLNutzdatenHandler(const XMLReadTargets& targets, std::string datenart,
                                           std::string rootElementName, bool rootGroupLevelAsRoot,
                                           std::string rootGroupName, bool readRabeDaten, ILogger* logger,
                                           std::vector<XMLReadError>& errors)
    : datenart_(std::move(datenart)),
      rootElementName_(std::move(rootElementName)),
      rootGroupLevelAsRoot_(rootGroupLevelAsRoot),
      rootGroupName_(std::move(rootGroupName)),
      readRabeDaten_(readRabeDaten),
      targets_(targets),
      logger_(logger),
      errors_(errors) {
  open_[0] = Open{KXMLElementTree::DOCUMENT, KXMLElementTree::NONE};
  if (!rootGroupLevelAsRoot_ || rootGroupName_.empty()) return;
  // The root group's path is that of the elements its name's parts would
  // make; a part that is no UTF-8 text, which no element name is, gets a name
  // of its own: a zero unit, which no element name holds, and its bytes.
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = rootGroupName_.find('/', start);
    std::string part = rootGroupName_.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    std::u16string key;
    // ASCII without a zero byte is its own name, unit for byte.
    const bool plain =
        std::all_of(part.begin(), part.end(), [](char c) { return static_cast<unsigned char>(c) - 1u < 0x7Fu; });
    try {
      key = plain ? std::u16string(part.begin(), part.end()) : transcoder_.fromUtf8(part);
    } catch (...) {
      key.clear();
    }
    // The conversion must lead back to the same bytes. A part with a zero byte fails this, as
    // toUtf8 reads the key only up to its zero unit, and a failed conversion leaves the key empty;
    // both get the marked key, such as the units 0 and 0xFF for the single byte FF.
    if (!plain && (key.size() > 0 ? transcoder_.toUtf8(key.c_str()) != part : !part.empty())) {
      key.assign(1, u'\0');
      for (const char c : part) key.push_back(static_cast<unsigned char>(c));
    }
    rootGroupParts_.push_back(RootGroupPart{std::move(key), std::move(part)});
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
}

KXMLNutzdatenHandler::~KXMLNutzdatenHandler() {
  // The room of a large value is given back, not kept for the thread.
  constexpr std::size_t KEPT_BYTES = 1 << 16;
  constexpr std::size_t KEPT_HELD = 1024;  // held values whose room is kept
  Buffers& buffers = buffers_.get();
  // A read that ended early leaves its held values to no one.
  for (std::size_t k = 0; k < buffers.heldCount; ++k) buffers.held[k].text = std::string();
  buffers.heldCount = 0;
  if (buffers.held.size() > KEPT_HELD) buffers.held.resize(KEPT_HELD);
  if (buffers.utf8.capacity() > KEPT_BYTES) buffers.utf8 = std::string();
  // rest counts units of two bytes, so half the number, 32768, stands for the same 65536 bytes.
  if (buffers.rest.capacity() > KEPT_BYTES / 2) buffers.rest = std::u16string();
  if (buffers.value.capacity() > KEPT_BYTES) buffers.value = std::string();
}

void KXMLNutzdatenHandler::storeByLayout(DatenImpl& daten, const StoreLayout& layout, std::uint64_t layoutKey) {
  // Kept as plain pointers, so the data and the layout must live as long as values are read. The
  // key is noted in tree nodes that outlive this handler, so it must not be one that another
  // layout's reads use.
  layoutDaten_ = &daten;
  layout_ = &layout;
  layoutKey_ = layoutKey;
}

std::optional<std::string> KXMLNutzdatenHandler::attribute(const xercesc::Attributes& attributes,
                                                           const XMLCh* name) const {
  const XMLCh* value = attributes.getValue(name);
  if (value == nullptr) return std::nullopt;
  return transcoder_.toUtf8(value);
}

std::string KXMLNutzdatenHandler::anhaengeVersion() const {
  return targets_.steuerungsInformation != nullptr ? targets_.steuerungsInformation->getAnhaengeVersion()
                                                   : std::string();
}

void KXMLNutzdatenHandler::refuseNesting() {
  throw RefusedKXMLInput{"Die Elemente des kXMLs sind tiefer als " + std::to_string(MAX_DEPTH) +
                         " Ebenen verschachtelt"};
}

void KXMLNutzdatenHandler::startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                                        const xercesc::Attributes& attributes) {
  // The URI and the qualified name are left aside: a path is made of local names, whatever the
  // prefix.
  readStart(localname, attributes);
}

void KXMLNutzdatenHandler::startAnyElement(const XMLCh* localname, const xercesc::Attributes& attributes) {
  const bool anhaenge = equals(localname, ANHAENGE);
  bool asRootGroup = false;
  if (rootPending_) {
    startRoot(localname, attributes);
    // Without the root group level the root element is not pushed: an A directly in it has the
    // path /A.
    if (!rootGroupLevelAsRoot_) return;
    asRootGroup = !anhaenge && !rootGroupName_.empty();
  } else if (!anhaenge) {
    // What an enclosing element left must not reach this one's value; alias and referenzId belong
    // to the element that carries them.
    dropAttributes();
    if (attributes.getLength() > 0) {
      alias_ = attribute(attributes, u"alias");
      referenzId_ = attribute(attributes, u"referenzId");
      attributesHeld_ = alias_ || referenzId_;
      const XMLSize_t known = (alias_ ? 1 : 0) + (referenzId_ ? 1 : 0);
      if (countedAttributes(attributes) > known) addError(INVALID_ATTRIBUTES);
    }
  }
  if (anhaenge) readAnhaengeVersion(attributes);
  push(localname, asRootGroup);
}

void KXMLNutzdatenHandler::startRoot(const XMLCh* name, const xercesc::Attributes& attributes) {
  XMLSize_t known = 0;
  const std::optional<std::string> version = attribute(attributes, u"version");
  if (version) {
    if (targets_.steuerungsInformation != nullptr) targets_.steuerungsInformation->setVersion(*version);
    known = 1;
  }
  std::string art;
  // The attribute wins, then datenart_, then the root element's name. datenart_ needs the root
  // group level as root or a root element name; without both, the element's name is taken even if
  // datenart_ is set.
  if (std::optional<std::string> given = attribute(attributes, u"art")) {
    art = std::move(*given);
    ++known;
  } else if ((rootGroupLevelAsRoot_ || !rootElementName_.empty()) && !datenart_.empty()) {
    art = datenart_;
  } else {
    art = transcoder_.toUtf8(name);
  }
  if (!version || version->empty()) addError(VERSION_NOT_SET);
  if (targets_.steuerungsInformation != nullptr) targets_.steuerungsInformation->setArt(art);
  // Attributes such as xsi:schemaLocation are allowed here in whatever number. With version, art,
  // xsi:schemaLocation and xmlns:xsi, 3 are counted and 3 known, so no error is added.
  for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
    if (equals(attributes.getURI(i), SCHEMA_INSTANCE)) ++known;
  }
  const std::optional<std::string> rabeId = attribute(attributes, u"rabeId");
  const std::optional<std::string> verifikationsId = attribute(attributes, u"verifikationsId");
  known += (rabeId ? 1 : 0) + (verifikationsId ? 1 : 0);
  if (readRabeDaten_ && targets_.rabeDaten != nullptr) {
    if (rabeId && !rabeId->empty()) targets_.rabeDaten->setRabeId(*rabeId);
    if (verifikationsId && !verifikationsId->empty()) targets_.rabeDaten->setVerifikationsId(*verifikationsId);
  }
  rootPending_ = false;
  if (countedAttributes(attributes) > known) addError(INVALID_ATTRIBUTES);
}

void KXMLNutzdatenHandler::readAnhaengeVersion(const xercesc::Attributes& attributes) {
  const std::optional<std::string> version = attribute(attributes, u"version");
  // At most one error is added per element, and the version is taken over only when it is the sole
  // counted attribute. addValueAnyWay reads it back for the values below.
  if (!version || version->empty()) {
    addError(ANHAENGE_VERSION_NOT_SET);
  } else if (countedAttributes(attributes) > 1) {
    addError(INVALID_ATTRIBUTES);
  } else if (targets_.steuerungsInformation != nullptr) {
    targets_.steuerungsInformation->setAnhaengeVersion(*version);
  }
}

void KXMLNutzdatenHandler::push(const XMLCh* localname, bool asRootGroup) {
  KXMLElementTree::Node node;
  if (asRootGroup) {
    const KXMLElementTree::Node parent = open_[top_].node;
    node = parent;
    for (const RootGroupPart& part : rootGroupParts_) {
      // The parts before the last are no open elements: for A/B the node of A is held, so that B
      // has a parent element to be counted in, and only B is entered.
      if (node != parent) tree_.holdElement(node);
      node = tree_.child(node, part.key.data(), part.key.size(), [&part] { return part.name; });
    }
  } else {
    node = childOf(localname);
  }
  if (top_ == 0) bottomIsAnhaenge_ = asRootGroup ? rootGroupName_ == "Anhaenge" : equals(localname, ANHAENGE);
  enter(node);
}

void KXMLNutzdatenHandler::characters(const XMLCh* const chars, const XMLSize_t length) {
  readCharacters(chars, length);
}

// Out of line: the common piece does without it.
[[gnu::noinline]] void KXMLNutzdatenHandler::charactersAnyWay(const XMLCh* chars, std::size_t length) {
  // Once a piece went to the rest, the later pieces of the value must follow it there, as the rest
  // is appended behind the UTF-8 text at the end. A piece that gives npos leaves utf8Length_ as it
  // was and goes to the rest whole.
  if (!restPending_) {
    // Unless the room was too small the piece is no ASCII alone.
    const std::size_t written =
        utf8Length_ + length <= utf8_.size()
            ? UniversalStringTranscoder::appendNotAscii(utf8_, utf8Length_, chars, length)
            : UniversalStringTranscoder::appendWellFormed(utf8_, utf8Length_, chars, length);
    if (written != std::string::npos) {
      utf8Length_ = written;
      return;
    }
  }
  holdRest(chars, length);
}

// Out of line: the common piece of text does without it.
[[gnu::noinline]] void KXMLNutzdatenHandler::holdRest(const XMLCh* chars, std::size_t length) {
  std::u16string& rest = buffers_.get().rest;
  // The string is the thread's and may still hold an earlier value's units, so it is emptied at
  // the first piece of a value and only then.
  if (!restPending_) {
    restPending_ = true;
    rest.clear();
  }
  rest.append(chars, length);
}

// Inline: each value of a read goes through it.
[[gnu::always_inline]] inline bool KXMLNutzdatenHandler::addByLayout(std::string_view value) {
  if (layoutDaten_ == nullptr) return false;
  const KXMLElementTree::Node node = open_[top_].node;
  KXMLElementTree::LayoutPlace& place = tree_.layoutPlace(node);
  // A place holds for one layout only. The result of the search stays in the node, also the -1 of
  // an unknown path, for which the false returned here sends the caller to addNodeWert.
  if (place.layoutKey != layoutKey_ || place.layout != layout_) findLayoutPlace(node, place);
  if (place.node < 0) return false;
  layoutDaten_->addLayoutValue(place.text, place.rank, place.node, occurrences(), value);
  return true;
}

// Inline: a read with memos holds each value through it.
[[gnu::always_inline]] inline void KXMLNutzdatenHandler::addNodeWert(KXMLElementTree::Node node,
                                                                    std::string_view value) {
  if (memoDaten_ == nullptr) {
    addWert(tree_.path(node), occurrenceList(), value);
    return;
  }
  holdValue(node, value);
}


void KXMLNutzdatenHandler::endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const) {
  readEnd(localname);
}

void KXMLNutzdatenHandler::dropAttributes() {
  if (!attributesHeld_) return;
  alias_.reset();
  referenzId_.reset();
  attributesHeld_ = false;
}

void KXMLNutzdatenHandler::endContainer() {
  leafPending_ = false;
  dropAttributes();
  // The end of a root element that was not pushed arrives with top_ at 0 and has nothing to pop.
  if (top_ > 0) pop();
}

// The common value goes in right away (by the layout's place of its path
// where there is one); all else takes the way out of line.
void KXMLNutzdatenHandler::endLeaf() {
  const bool logged = logger_ != nullptr && wantsDebug(*logger_);
  if (bottomIsAnhaenge_ || logged || restPending_ || attributesHeld_) {
    addValueAnyWay(logged);
  } else {
    const std::string_view value(utf8_.data(), utf8Length_);
    if (!addByLayout(value)) addNodeWert(open_[top_].node, value);
  }
  leafPending_ = false;
  // Comes last, as the value's node and indices are read through top_.
  pop();
}

void KXMLNutzdatenHandler::addValueAnyWay(bool logged) {
  // What the data heard before goes in first.
  storeHeldValues();
  const std::string* name = &tree_.path(open_[top_].node);
  // This is the thread's one index list, not a copy, so the insertion below shows through the
  // pointer as well.
  const std::vector<int>* indices = &occurrenceList();
  Buffers& buffers = buffers_.get();
  if (bottomIsAnhaenge_) {
    const std::string anhaenge = anhaengeVersion();
    if (!anhaenge.empty() && anhaenge != "1") {
      anhaengeName_.assign("/Anhaenge").append(*name);
      name = &anhaengeName_;
      // With version 2, /Anhaenge/X and [2,3] become /Anhaenge/Anhaenge/X and [2,1,3]: the added
      // level sits behind the first and occurs once.
      buffers.indices.insert(buffers.indices.begin() + 1, 1);
    }
  }
  if (logged) {
    logger_->logDebug("Fuege Element '" + *name + "' mit Indices " + indexList(*indices) + " und Wert hinzu.");
  }
  if (restPending_) {
    // The string can be longer than the text in it; it is cut to the text's length first, or the
    // rest would follow leftover bytes.
    buffers.utf8.resize(utf8Length_);
    transcoder_.appendUtf8(buffers.utf8, buffers.rest.data(), buffers.rest.size());
    utf8Length_ = buffers.utf8.size();
    restPending_ = false;
  }
  const std::string_view value(buffers.utf8.data(), utf8Length_);
  // Layout place and memo belong to the node's own path, so a value under the lengthened path goes
  // in by name. Otherwise addNodeWert may fill the index list again, with the same numbers.
  if (name == &anhaengeName_) {
    addWert(*name, *indices, value);
  } else if (!addByLayout(value)) {
    addNodeWert(open_[top_].node, value);
  }
  // The alias goes under the same name and indices as the value. The identifier only refers to
  // them, so a target that keeps it has to clone it.
  if (targets_.aliasDaten != nullptr && alias_ && !alias_->empty()) {
    targets_.aliasDaten->addWert(KXMLIdentifierRef(*name, *indices), *alias_);
  }
  if (readRabeDaten_ && targets_.rabeDaten != nullptr && referenzId_ && !referenzId_->empty()) {
    targets_.rabeDaten->setReferenzId(KXMLIdentifierRef(*name, *indices), *referenzId_);
  }
  dropAttributes();
}

void KXMLNutzdatenHandler::addWert(const std::string& name, const std::vector<int>& indices, std::string_view value) {
  if (targets_.daten == nullptr) return;
  std::string& text = buffers_.get().value;
  text.assign(value);
  targets_.daten->addWert(KXMLIdentifierRef(name, indices), text);
}

void KXMLNutzdatenHandler::holdValue(KXMLElementTree::Node node, std::string_view value) {
  Buffers& buffers = buffers_.get();
  if (buffers.heldCount == buffers.held.size()) buffers.held.emplace_back();
  Buffers::Held& held = buffers.held[buffers.heldCount];
  held.node = node;
  // A few numbers: copied one by one, mostly into room of the same size.
  const std::size_t depth = top_;
  if (held.occurrences.size() != depth) held.occurrences.resize(depth);
  for (std::size_t k = 0; k < depth; ++k) held.occurrences[k] = occurrences_[k];
  held.text.assign(value);
  // Counted once whole: a value that found no room is not held.
  ++buffers.heldCount;
}

void KXMLNutzdatenHandler::storeHeldValues() {
  if (memoDaten_ == nullptr) return;
  Buffers& buffers = buffers_.get();
  const std::size_t count = buffers.heldCount;
  // Reset before the loop: should addNamedWert throw, a later call does not hand the same values
  // on again.
  buffers.heldCount = 0;
  for (std::size_t k = 0; k < count; ++k) {
    Buffers::Held& held = buffers.held[k];
    memoDaten_->addNamedWert(KXMLIdentifierRef(tree_.path(held.node), held.occurrences), held.text,
                             tree_.nameMemo(held.node));
    // The room of a long text is not kept.
    if (held.text.capacity() > KEPT_HELD_TEXT) held.text = std::string();
  }
}

void KXMLNutzdatenHandler::findLayoutPlace(KXMLElementTree::Node node, KXMLElementTree::LayoutPlace& place) const {
  // As the data find the name: a text of the layout, or a name of their own.
  const StoreLayout::NameHit hit = layout_->find(tree_.path(node));
  place.node = hit.kind == StoreLayout::NameKind::kNone ? -1 : hit.node;
  place.text = hit.text;
  place.rank = place.node < 0 ? 0 : layout_->textRank(hit.text);
  place.layoutKey = layoutKey_;
  place.layout = layout_;
}

void KXMLNutzdatenHandler::pop() {
  const KXMLElementTree::Node node = open_[top_].node;
  // The parent notes the node as its child that ended last, which is what the tree's nextChild
  // takes as previous: where A and B repeat in this order, it can guess B once A has ended. top_
  // must be above 0.
  open_[--top_].lastChild = node;
}

const std::vector<int>& KXMLNutzdatenHandler::occurrenceList() {
  std::vector<int>& indices = buffers_.get().indices;
  // One number per open level: in the second B of the first A this gives [1,2]. The next call
  // overwrites the list, so the reference must not be kept.
  indices.assign(occurrences_, occurrences_ + top_);
  return indices;
}

void KXMLNutzdatenHandler::warning(const xercesc::SAXParseException& exception) {
  if (logger_ != nullptr && wantsWarning(*logger_)) logger_->logWarning(transcoder_.toUtf8(exception.getMessage()));
}

void KXMLNutzdatenHandler::error(const xercesc::SAXParseException& exception) {
  // Neither this nor warning stops the parser or adds to errors_; the message ends in the log
  // alone.
  if (logger_ != nullptr && wantsError(*logger_)) logger_->logError(transcoder_.toUtf8(exception.getMessage()));
}

void KXMLNutzdatenHandler::fatalError(const xercesc::SAXParseException& exception) {
  error(exception);
  throw exception;
}

xercesc::InputSource* KXMLNutzdatenHandler::resolveEntity(const XMLCh* const, const XMLCh* const) {
  // Throwing is needed, because a null return would let Xerces open the entity itself.
  throw RefusedKXMLInput{"Externe Ressourcen werden beim Lesen des kXMLs nicht geladen"};
}

}  // namespace dravelrules_51_0
