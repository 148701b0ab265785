/*
 * Assembles the whole chain of checks and enrichments once, in the constructor, and later only
 * runs it. The outer list works on the transfer, and its loop step holds a second list that works
 * on one block at a time. Two groups for declaration data are built by helper functions and put
 * into the block list through an adapter. Which steps are present depends on the tax year read
 * from the validator's meta data, so one object fits just that data kind and year.
 */
#include "comp/olvakrv2/ustq71/UStQ71ProcessingSteps.h"

#include <boost/lexical_cast.hpp>

#include "comp/olvakrv2/checks/BlockChecks.h"
#include "comp/olvakrv2/checks/HeaderChecks.h"
#include "comp/olvakrv2/checks/TransferChecks.h"
#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "comp/olvakrv2/data/MetaAccess.h"
#include "comp/olvakrv2/enrich/Enrichments.h"
#include "comp/olvakrv2/steps/LoopNutzdaten.h"
#include "comp/olvakrv2/ustq71/UStQ71Ordnungsmerkmal.h"
#include "comp/olvakrv2/validator/KrvValidator.h"
#include "util/CodePointText.h"

namespace olva::ustq71 {
namespace rt = dravelrules_51_0;
using namespace krv2;

namespace {

std::unique_ptr<ErklProcessingSteps> vorsatzChecks(const DataProcessingInfo& info) {
  auto steps = std::make_unique<ErklProcessingSteps>("Spezielle Vorsatz-Checks fuer die USt Q71");
  steps->add(std::make_unique<CheckErklEmpfaenger>(info));
  steps->add(std::make_unique<CheckRueckuebermittlungE>());
  steps->add(std::make_unique<CheckSchluesselRueckuebermittlungE>());
  return steps;
}

// The TeleNummer has to come first, because the order key contains it and is refused while it is
// empty. Building the key step also looks up the name field in the meta data and throws when it is
// absent.
std::unique_ptr<ErklProcessingSteps> anreicherungen(const rt::IMetaDatenartVZApp& meta) {
  auto steps = std::make_unique<ErklProcessingSteps>("Anreicherungen für die USt Q71");
  steps->add(std::make_unique<AnreichernTeleNummer>(true));
  steps->add(std::make_unique<AnreichernErklOrdnungsbegriff>(std::make_unique<UStQ71Ordnungsmerkmal>(meta), true));
  return steps;
}

}  // namespace

UStQ71ProcessingSteps::UStQ71ProcessingSteps(rt::IKRValidator* validator, const DataProcessingInfo& info,
                                             ErgebnisMetaCache* ergebnisMeta)
    : steps_("USt-Q71-Verarbeitung") {
  steps_.add(std::make_unique<CheckMaxNumSammeldaten>(info, 0));
  steps_.add(std::make_unique<CheckNutzdatenTickets>());
  steps_.add(std::make_unique<CheckPrintWriteAccess>());

  const rt::IMetaDatenartVZApp& meta = *validator->getMetaDatenartVZApp();
  // Keeps only the digits, as the year is used below both as text and as a number.
  const std::string steuerjahr = util::utf8str::digitsOnly(metaText(meta, rt::KEY_VZ));

  auto block = std::make_unique<NutzdatenProcessingSteps>();
  block->add(std::make_unique<CheckNdhZusatzInfo>());
  block->add(std::make_unique<CheckRabeDaten>(&meta, false, false, ""));
  // Only 2021 gets this step, and only from 2022 on are the two fixed "X" fields added below, so
  // no year has both.
  if (steuerjahr == "2021") block->add(std::make_unique<CheckAuthentification>(KRVIdentifier::fromMeta("E3000013", meta)));
  block->add(std::make_unique<ErklProcessingStepAdapter>(vorsatzChecks(info)));
  block->add(std::make_unique<CheckEingefuegtKennzeichen>(&meta));
  block->add(std::make_unique<AnreichernContent>(&KRVDaten::getEmpfaenger,
                                                 KRVIdentifier::fromMeta("Bundesfinanzamtsnummer", meta)));
  auto validatorStep = std::make_unique<KrvValidator>(validator, ergebnisMeta);
  // The plain pointer is taken before the step is moved away. The step stays owned by the list
  // inside steps_, which lives as long as this object.
  validatorStep_ = validatorStep.get();
  block->add(std::move(validatorStep));
  block->add(std::make_unique<AnreichernMappingInfos>(meta));
  // Placed after the validator, so the number and the order key are added once the rules have been
  // run on the block.
  block->add(std::make_unique<ErklProcessingStepAdapter>(anreicherungen(meta)));
  // An empty digit text makes lexical_cast throw, which ends the construction.
  if (boost::lexical_cast<int>(steuerjahr) >= 2022) {
    block->add(std::make_unique<AnreichernFixedContent>("X", KRVIdentifier::fromMeta("Informationsteil", meta)));
    block->add(std::make_unique<AnreichernFixedContent>("X", KRVIdentifier::fromMeta("HinweisUStBescheid", meta)));
  }
  steps_.add(std::make_unique<LoopNutzdaten>(std::move(block)));
  steps_.add(std::make_unique<AnreichernEmpfaenger>());
}

void UStQ71ProcessingSteps::repeatConstructionLog() const { validatorStep_->repeatConstructionLog(); }

std::int32_t UStQ71ProcessingSteps::process(plugin2::iface::ITransferData& transfer, const ProcessingContext& context,
                                            plugin2::iface::IResultCollector& collector) {
  return steps_.process(transfer, context, collector);
}

}  // namespace olva::ustq71
