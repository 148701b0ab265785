#pragma once

// The host's plug-in interface: everything the host offers a plug-in and
// everything a plug-in implements for the host.
#include "host/iface/HostObjects.h"
#include "host/iface/PrintData.h"
#include "host/iface/ResultCollector.h"
#include "host/iface/Services.h"
#include "host/iface/StNrDefinitionen.h"
#include "host/iface/TransferData.h"
