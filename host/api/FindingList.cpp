#include "host/api/FindingList.h"

namespace olva::subhost {
namespace {

// The texts of a finding in the order they are packed; the ticket first, so
// that it is read without the rest.
constexpr std::string Finding::*kTexts[] = {
    &Finding::ticket,     &Finding::feld,        &Finding::feldName,
    &Finding::letzterIndex, &Finding::ersterIndex, &Finding::startIndex,
    &Finding::privateKennnummer, &Finding::vordruckZeilennummer, &Finding::regelPfad,
    &Finding::regelNummer, &Finding::pruefung,   &Finding::fehlerart,
    &Finding::text,
};

}  // namespace

void FindingList::add(const Finding& finding, Finding::Kind kind) {
  record_.clear();
  record_.push_back(static_cast<char>(kind));
  for (const auto text : kTexts) texts_.encode(finding.*text, record_);
  packed::appendVarint(record_, finding.kontext.size());
  for (const auto& [name, wert] : finding.kontext) {
    texts_.encode(name, record_);
    texts_.encode(wert, record_);
  }
  records_.push_back(bytes_.append(record_));
}

void FindingList::read(std::size_t i, Finding& into) const {
  const unsigned char* p = records_.at(i);
  into.kind = static_cast<Finding::Kind>(*p++);
  for (const auto text : kTexts) {
    std::string& out = into.*text;
    out.clear();
    texts_.decode(p, out);
  }
  into.kontext.resize(packed::readVarint(p));
  for (auto& [name, wert] : into.kontext) {
    name.clear();
    texts_.decode(p, name);
    wert.clear();
    texts_.decode(p, wert);
  }
}

Finding FindingList::operator[](std::size_t i) const {
  Finding finding;
  read(i, finding);
  return finding;
}

std::string FindingList::ticketOf(std::size_t i) const {
  const unsigned char* p = records_.at(i) + 1;
  std::string ticket;
  texts_.decode(p, ticket);
  return ticket;
}

std::map<std::string, std::vector<std::size_t>> FindingList::positionsByTicket() const {
  std::map<std::string, std::vector<std::size_t>> positions;
  std::string ticket;
  auto last = positions.end();
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const unsigned char* p = records_[i] + 1;
    ticket.clear();
    texts_.decode(p, ticket);
    // Findings come block by block: mostly the ticket of the one before.
    if (last == positions.end() || last->first != ticket) last = positions.try_emplace(ticket).first;
    last->second.push_back(i);
  }
  return positions;
}

}  // namespace olva::subhost
