#pragma once

#include "host/print/Components.h"
#include "host/print/ObjectFactory.h"

#pragma GCC visibility push(default)

namespace olva::print2::engine {

// The renderer component: its variable "benutzeKomponenten" lists the
// attendants in the order their hooks run.
class FormatTemplateRendererIndexed : public XMLConfigComponent {};

// Registers the host's classes: the renderer, the four conditions
// (HostBedingungen.h) and the eleven print elements (HostElemente.h).
void registriereHostKlassen(ObjectFactory& factory);

}  // namespace olva::print2::engine

#pragma GCC visibility pop
