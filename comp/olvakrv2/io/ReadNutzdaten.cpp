/*
 * Reads a transfer document into a list of blocks. One parse serves a query plan, which finds the
 * DatenTeil, the block headers and the Nutzdaten elements, and a PayloadForwarder, which can read
 * payloads from the same events. readNutzdaten then walks the blocks in document order and takes
 * each payload from that pass or, when there is none, reads its text separately through readXml.
 * Both ways run through readBlock, which copies the side results into the block and turns reader
 * errors into result codes. The first failing block ends the read, and the transfer gets the list
 * only when every block succeeded.
 */
#include "comp/olvakrv2/io/ReadNutzdaten.h"

#include <map>
#include <memory>
#include <string_view>

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/adapters/KrvLoggerAdapter.h"
#include "comp/olvakrv2/io/ForwardedPayloads.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "runtime/foundation/DravelRulesException.h"
#include "util/xml/XmlInScopeNamespaces.h"
#include "util/xml/XmlQuery.h"
#include "util/xml/XmlQueryPlan.h"
#include "util/xml/XmlResultSet.h"

namespace olva::krv2 {
namespace iface = plugin2::iface;
namespace rt = dravelrules_51_0;
using util::xml::XmlQuery;
using util::xml::XmlResultSet;

namespace {

// Rows of the query tree.
enum : std::size_t { kBlockRow = 0, kDatenTeilRow = 1, kDravelRow = 2 };
// Rows within one block's own result, in the order in which transferQuery adds the children to the
// block query. The enum and that order have to change together.
enum : std::size_t { kHeaderRow = 0, kNutzdatenRow = 1 };
// Each text is both the query path and the key for the lookup in setHeader, which assigns them to
// the setters by position. Reordering this table alone would put values into the wrong fields.
constexpr const char* kHeaderTexts[] = {"NutzdatenTicket[1]",           "@version",
                                        "Empfaenger[1]",                "Empfaenger[1]/@id",
                                        "Hersteller[1]/ProduktName[1]", "Hersteller[1]/ProduktVersion[1]",
                                        "DatenLieferant[1]"};
// Without a [1], so that all repetitions are collected, unlike the header texts above.
constexpr const char* kZusatzInfo = "Zusatz/Info";

// Worked out once for every read.
const util::xml::XmlQueryPlan& transferQuery() {
  // A function-local static: the plan is built on the first call, and concurrent first calls wait
  // for it.
  static const util::xml::XmlQueryPlan plan([] {
    XmlQuery header("NutzdatenHeader", -1);
    for (const char* path : kHeaderTexts) header.addChild(XmlQuery(path, -1));
    header.addChild(XmlQuery(kZusatzInfo, -1));
    XmlQuery block("/Dravel[1]/DatenTeil[1]/Nutzdatenblock", -1);
    block.addChild(header);
    block.addChild(XmlQuery("Nutzdaten", -1));
    XmlQuery root;
    root.addChild(block);
    // Second child after the block query, hence kDatenTeilRow = 1; the next one is kDravelRow = 2.
    root.addChild(XmlQuery("/Dravel[1]/DatenTeil[1]", -1));
    // Only for the namespaces declared on the root element.
    root.addChild(XmlQuery("/Dravel[1]", 1));
    return root;
  }());
  return plan;
}

// Merges the namespaces declared on one matched element into the scope. A later call overwrites a
// prefix set by an earlier one, so callers go from the outermost element to the innermost. A match
// past the end of the list adds nothing.
void addScope(util::xml::NamespaceScope& scope, const std::vector<util::xml::NamespaceScope>& declared,
              std::size_t match) {
  if (match < declared.size()) {
    for (const auto& [prefix, uri] : declared[match]) scope[prefix] = uri;
  }
}

void setHeader(KRVKErklDaten& block, const XmlResultSet& header) {
  // All seven texts are fetched before the first setter runs, so an exception from a lookup leaves
  // these fields of the block as they were.
  const std::string texts[] = {header.getText(kHeaderTexts[0]), header.getText(kHeaderTexts[1]),
                               header.getText(kHeaderTexts[2]), header.getText(kHeaderTexts[3]),
                               header.getText(kHeaderTexts[4]), header.getText(kHeaderTexts[5]),
                               header.getText(kHeaderTexts[6])};
  block.setNutzdatenTicket(texts[0]);
  block.setVersion(texts[1]);
  block.setEmpfaenger(texts[2]);
  block.setEmpfaengerId(texts[3]);
  block.setProduktName(texts[4]);
  block.setProduktVersion(texts[5]);
  block.setDatenLieferant(texts[6]);
  for (const std::string& info : header.getTexts(kZusatzInfo)) block.addZusatzInfo(info);
}

void report(iface::IProgressReporter* progress, int current, int total) {
  if (progress) progress->report(iface::kProgressReading, current, total);
}

// The reading of one payload into the block around the reader's read, which
// logs its start and hands back what it filled besides the block.
template <class Read>
std::int32_t readBlock(int blockNumber, KRVErklDaten& block, const Read& read) {
  ScopeTrace trace(kLogDetail, "olva::krv2::readXml");
  LogLine(kLogDetail) << "nutzdatenIdx=" << blockNumber;
  try {
    PayloadTargets& targets = read();
    // The side results are copied before the errors are looked at, so a block with read errors is
    // filled as well, although its result is kUnreadable.
    block.setRabeDaten(targets.rabe);
    for (KRVDatenIterator alias = targets.aliase.ownValues(); alias.hasNext(); alias.next()) {
      block.addPrivateKennnummer(alias.getIdentifier(), alias.getWert());
    }
    block.setAnhaengeVersion(targets.steuerung.getAnhaengeVersion());
    hostLog(kLogDetail, "Ende einlesen XML.");
    block.setDatenVersion(targets.steuerung.getVersion());
    block.setArt(targets.steuerung.getArt());
    // Errors the reader collected without throwing. All are logged before the read counts as
    // failed, not just the first.
    if (!targets.errors.empty()) {
      LogLine(kLogError) << "Das Einlesen durch den KRV-Reader hat " << targets.errors.size() << " Fehler geliefert: ";
      for (const rt::XMLReadError& error : targets.errors) {
        LogLine(kLogError) << "Einlesefehler: Code " << error.code << "; Text \"" << error.text << "\"";
      }
      return kUnreadable;
    }
    return kOk;
  } catch (const rt::XMLException& e) {
    LogLine(kLogError) << "XMLException aufgetreten, Nachricht: " << e.what();
    return kUnreadable;
  } catch (const std::runtime_error& e) {
    // Other runtime errors get a code of their own, apart from unreadable XML. Exceptions of other
    // types pass through to the caller.
    LogLine(kLogError) << "Laufzeitfehler aufgetreten, Nachricht: " << e.what();
    return kRuntimeError;
  }
}

// The end of a payload's read in the pass over the document: its texts reach
// the logger now.
std::int32_t readForwarded(ForwardedPayload& payload, int blockNumber, KRVErklDaten& block) {
  // Keeps the log order of a separate read: the start line, then the texts held back during the
  // pass, and only then what finish logs. The returned targets belong to the payload, which
  // outlives this call in the forwarder.
  return readBlock(blockNumber, block, [&payload]() -> PayloadTargets& {
    hostLog(kLogDetail, "Beginne einlesen XML...");
    payload.deferred.replayTo(payload.logger);
    payload.read->finish(&payload.logger);
    return payload.targets;
  });
}

}  // namespace

std::int32_t readNutzdaten(iface::IHostHandle* host, iface::ITransferData& transfer, const rt::IXMLReader* reader) {
  ScopeTrace trace(kLogProgress, "olva::krv2::readNutzdaten");
  hostLog(kLogProgress, "Lese DatenTeil...");
  // The forwarder keeps a pointer into this string and the offsets below are counted from its
  // start, so it must stay unchanged until the blocks are read.
  const std::string& document = transfer.getXml();
  // The payloads are read in the same pass.
  PayloadForwarder payloads(host, reader, document);
  const XmlResultSet set = XmlResultSet::read(document.data(), static_cast<std::int32_t>(document.size()),
                                              transferQuery(), {PayloadForwarder::PATH, &payloads}, "UTF-8");
  if (set.hasError()) {
    LogLine(kLogError) << "Fehler beim Lesen der XML-Daten: " << set.getErrorMessage();
    return kUnreadable;
  }
  const char* datenTeil = nullptr;
  std::int32_t datenTeilLength = 0;
  if (!set.getRawText(kDatenTeilRow, datenTeil, datenTeilLength)) {
    hostLog(kLogError, "Keinen DatenTeil in den XML-Daten gefunden");
    return kNoDatenTeil;
  }
  // The raw text points into the document's own buffer, so the difference of the pointers is a
  // byte offset: a DatenTeil that starts 200 bytes in and is 5000 long is passed on as (200,
  // 5000).
  transfer.setDatenTeil(static_cast<std::size_t>(datenTeil - document.data()), static_cast<std::size_t>(datenTeilLength));
  const std::vector<XmlResultSet> blocks = set.getSubResults(kBlockRow);
  if (blocks.empty()) {
    hostLog(kLogError, "Kein Nutzdatenblock in den XML-Daten gefunden");
    return kUnreadable;
  }

  const auto progress = iface::createHostObject<iface::kFactoryProgress>(host);
  auto list = std::make_unique<KRVNutzdatenListe>();
  const int count = static_cast<int>(blocks.size());
  for (int i = 0; i < count; ++i) {
    const XmlResultSet& blockSet = blocks[static_cast<std::size_t>(i)];
    const std::size_t nutzdatenCount = blockSet.getMatchCount(kNutzdatenRow);
    if (nutzdatenCount > 1) {
      LogLine(kLogError) << "Mehrere Nutzdaten-Elemente innerhalb des " << (i + 1) << ". Nutzdatenblocks gefunden";
      return kSeveralNutzdaten;
    }
    ForwardedPayload* const forwarded = payloads.payload(static_cast<std::size_t>(i));
    // Moving the pointer changes the owner but not the object's address; the payload's own block
    // is null from here on.
    std::unique_ptr<KRVKErklDaten> block = forwarded != nullptr ? std::move(forwarded->block)
                                                                : std::make_unique<KRVKErklDaten>();
    try {
      setHeader(*block, blockSet.getSubResult(kHeaderRow));
    } catch (const XmlResultSet::ParseException& e) {
      LogLine(kLogError) << "Fehler beim Einlesen des XML-Daten: " << e.what();
      return kUnreadable;
    }
    if (nutzdatenCount == 0) {
      LogLine(kLogError) << "Kein Nutzdaten-Element innerhalb des " << (i + 1) << ". Nutzdatenblock gefunden";
      return kUnreadable;
    }
    report(progress.get(), i, count);
    // Tested only after the header and the Nutzdaten count, so faults in the first block's
    // structure are reported ahead of a missing reader.
    if (reader == nullptr) {
      hostLog(kLogError, "Kein KRV-Reader vorhanden");
      return kNoReader;
    }
    hostLog(kLogProgress, "Lese mit KRV-XML Reader");
    std::int32_t code = kOk;
    if (forwarded != nullptr) {
      code = readForwarded(*forwarded, i + 1, *block);
    } else {
      const char* payload = nullptr;
      std::int32_t payloadLength = 0;
      blockSet.getRawText(kNutzdatenRow, payload, payloadLength);
      util::xml::NamespaceScope scope;
      // From the outside in, so that an inner declaration wins: a prefix bound on Dravel and again
      // on Nutzdaten ends up with the URI from Nutzdaten. The block row has one match per block
      // and is therefore asked for match i, the other rows for match 0.
      addScope(scope, set.getNamespaceScopes(kDravelRow), 0);
      addScope(scope, set.getNamespaceScopes(kDatenTeilRow), 0);
      addScope(scope, set.getNamespaceScopes(kBlockRow), static_cast<std::size_t>(i));
      addScope(scope, blockSet.getNamespaceScopes(kNutzdatenRow), 0);
      const std::string_view span(payload, static_cast<std::size_t>(payloadLength));
      code = readXml(host, util::xml::withInScopeNamespaces(span, scope), i + 1, *reader, *block);
    }
    if (code != kOk) return code;
    list->add(std::move(block));
  }
  transfer.setNutzdaten(std::move(list));
  // With three blocks the loop reports 0, 1 and 2 of 3, and this call 3 of 3.
  report(progress.get(), count, count);
  return kOk;
}

std::int32_t readXml(iface::IHostHandle* host, const std::string& payload, int blockNumber,
                     const rt::IXMLReader& reader, KRVErklDaten& block) {
  // Declared outside the lambda because readBlock still uses the returned targets after it has
  // ended. They are created inside it so that an exception while creating them also meets
  // readBlock's handlers.
  std::unique_ptr<PayloadTargets> targets;
  std::unique_ptr<KrvLoggerAdapter> logger;
  return readBlock(blockNumber, block, [&]() -> PayloadTargets& {
    targets = std::make_unique<PayloadTargets>();
    logger = std::make_unique<KrvLoggerAdapter>(host);
    hostLog(kLogDetail, "Beginne einlesen XML...");
    reader.read(payload, targets->of(block), logger.get(), targets->errors);
    return *targets;
  });
}

}  // namespace olva::krv2
