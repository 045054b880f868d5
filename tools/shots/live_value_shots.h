#pragma once

namespace velmora {

struct AppContext;
class ScaffoldShell;

// Screens that show controller values, live against the demo plant. The logging screen records
// the plant's curves (the last hour filled in once, one sample every 5 s) and a sensor that is
// never read; the others show a tag the plant cannot read beside ones it reads: the state every
// such screen shows for a value that cannot be read.
ScaffoldShell* loggingLiveShot(AppContext* ctx);
ScaffoldShell* graphsCannotReadShot(AppContext* ctx);
ScaffoldShell* tagBrowserCannotReadShot(AppContext* ctx);

}  // namespace velmora
