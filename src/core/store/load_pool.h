#pragma once

class QThreadPool;

namespace velmora {

// One background thread for reading stored data at start-up. The services' reads queue on it
// instead of taking every core, so the UI thread keeps a core to itself while the window appears.
QThreadPool* loadPool();

}  // namespace velmora
