/*
 * Writes the blocks of a list one after another into a single string. For each block an
 * XmlStreamWriter produces the frame and the header, and the meta data's IXMLWriter then appends
 * the payload directly to the same string. Because both write to one buffer, the Nutzdaten start
 * tag has to be complete before the payload begins. The first block that fails ends the whole run.
 */
#include "comp/olvakrv2/io/WriteNutzdaten.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/adapters/KrvLoggerAdapter.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "runtime/meta/MetaKeys.h"

namespace olva::krv2 {
namespace iface = plugin2::iface;
namespace rt = dravelrules_51_0;
using util::xml::XmlStreamWriter;

namespace {

// Closes the element opened with it, also when the scope is left by an
// exception.
class ElementGuard {
 public:
  ElementGuard(XmlStreamWriter& writer, std::string_view name) : writer_(writer) { writer_.writeStartElement(name); }
  ~ElementGuard() {
    // A destructor that lets an exception out ends the program, so a failure to write the end tag
    // is swallowed here.
    try {
      writer_.writeEndElement();
    } catch (...) {
    }
  }
  // A copy would close the same element a second time.
  ElementGuard(const ElementGuard&) = delete;
  ElementGuard& operator=(const ElementGuard&) = delete;

 private:
  XmlStreamWriter& writer_;
};

// Room for a block's header and tags besides its payload.
constexpr std::size_t kBlockFrame = 1024;

// Room taken ahead for a payload at most.
constexpr std::size_t kKeptPayload = std::size_t{1} << 20;

void report(iface::IProgressReporter* progress, int current, int total) {
  if (progress) progress->report(iface::kProgressWriting, current, total);
}

}  // namespace

const std::string& getDravelXmlNamespace() {
  static const std::string uri = "urn:olva:dravel:11";
  return uri;
}

// The pointer form of any_cast yields null instead of throwing when the stored type is a different
// one. The result is therefore null both for a value of another type and for a stored null
// pointer.
const rt::IXMLWriter* getXMLWriter(const rt::IMetaDatenartVZApp& meta) {
  const auto* writer = boost::any_cast<const rt::IXMLWriter*>(&meta.getWert(rt::KEY_XMLWriter));
  return writer ? *writer : nullptr;
}

std::int32_t writeNutzdatenXml(iface::IHostHandle* host, const rt::IMetaDatenartVZApp& meta,
                               const KRVNutzdatenListe* list, std::string& output) {
  // Emptied before the checks, so an early error return leaves no old content behind.
  output.clear();
  if (list == nullptr || list->size() == 0) {
    hostLog(kLogError, "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor");
    return kInconsistentState;
  }
  const auto progress = iface::createHostObject<iface::kFactoryProgress>(host);
  const rt::IXMLWriter* writer = getXMLWriter(meta);
  if (writer == nullptr) {
    hostLog(kLogError, "XML-Writer konnte nicht gefunden werden");
    return kInternalError;
  }
  const int count = static_cast<int>(list->size());
  for (int e = 0; e < count; ++e) {
    report(progress.get(), e, count);
    const rt::XMLWriterModus modus;
    const std::map<std::string, std::string> zusatzDaten;
    const std::int32_t code = writeNutzdatenblock(host, *writer, list->getNutzdatenblock(static_cast<std::size_t>(e)),
                                                  output, modus, zusatzDaten);
    if (code != kOk) return code;
  }
  report(progress.get(), count, count);
  return kOk;
}

std::int32_t writeNutzdatenblock(iface::IHostHandle* host, const rt::IXMLWriter& writer, const KRVDaten& block,
                                 std::string& output, const rt::XMLWriterModus& modus,
                                 const std::map<std::string, std::string>& zusatzDaten) {
  // The payload goes straight after the block's start: room for it as long
  // as the thread's last one.
  thread_local std::size_t lastPayload = 0;
  const std::size_t before = output.size();
  // With 5000 bytes written and a last payload of 3000000, the payload's share is capped at
  // 1048576 and room is 1054600. When the capacity falls short it at least doubles, so that many
  // small blocks do not each cause a reallocation that copies all earlier ones.
  const std::size_t room = before + std::min(lastPayload, kKeptPayload) + kBlockFrame;
  if (output.capacity() < room) output.reserve(std::max(room, 2 * output.capacity()));
  XmlStreamWriter xml(output, "UTF-8", true);
  xml.setDefaultNamespace(getDravelXmlNamespace());
  xml.setDefaultNamespaceDeclared(true);
  xml.writeStartElement("Nutzdatenblock");
  writeNutzdatenHeader(block, xml);
  xml.writeStartElement("Nutzdaten");
  // Taken before the start tag is ended; payloadStart below is taken after it, so lastPayload
  // counts the payload alone.
  const std::size_t opened = output.size();
  std::optional<std::string> failure;
  try {
    KrvLoggerAdapter logger(host);
    xml.writeUnescaped({});  // ends the start tag
    const std::size_t payloadStart = output.size();
    writer.append(output, block, &zusatzDaten, &block.getRabeDaten(), modus, &logger);
    lastPayload = output.size() - payloadStart;
  } catch (const std::exception& e) {
    output.resize(opened);
    failure = e.what();
  } catch (...) {
    // For anything not derived from std::exception the whole block is removed again before the
    // exception travels on.
    output.resize(before);
    throw;
  }
  if (failure) {
    // The writer refuses what the meta data do not know; never into the host.
    LogLine(kLogError) << "Fehler beim Erstellen der Nutzdaten: " << *failure;
    return kInternalError;
  }
  // Nutzdaten and Nutzdatenblock have no end call of their own; closing them is left to this call.
  xml.writeEndDocument();
  return kOk;
}

void writeNutzdatenHeader(const KRVDaten& block, XmlStreamWriter& writer) {
  // Stays open until the function returns, so everything written below becomes a child of the
  // header. Attributes have to come before an element's content, hence version first.
  const ElementGuard header(writer, "NutzdatenHeader");
  writer.writeAttribute("version", block.getVersion());
  writer.writeTextElement("NutzdatenTicket", block.getNutzdatenTicket());
  writer.writeStartElement("Empfaenger");
  writer.writeAttribute("id", block.getEmpfaengerId());
  writer.writeCharacters(block.getEmpfaenger());
  writer.writeEndElement();
  // One of the two values is enough for the element; with neither it is left out, so no empty
  // Hersteller appears.
  if (!block.getProduktName().empty() || !block.getProduktVersion().empty()) {
    const ElementGuard hersteller(writer, "Hersteller");
    writer.writeOptionalTextElement("ProduktName", block.getProduktName());
    writer.writeOptionalTextElement("ProduktVersion", block.getProduktVersion());
  }
  writer.writeOptionalTextElement("DatenLieferant", block.getDatenLieferant());
  if (!block.getZusatzInfos().empty()) {
    const ElementGuard zusatz(writer, "Zusatz");
    for (const std::string& info : block.getZusatzInfos()) writer.writeTextElement("Info", info);
  }
}

}  // namespace olva::krv2
