#pragma once

namespace velmora {

class KeyValueStore;
class FilterStore;
class SettingsService;
class AuthService;
class ActionLogger;
class EipService;
class TagDirectory;
class BackgroundLogger;
class FaultMonitor;
class Navigator;
class DataLogger;
class PlanService;

// The long-lived services and the navigation, handed to every screen. The application owns them all;
// screens keep only this pointer bundle, never copies of the services' state.
struct AppContext {
  KeyValueStore* store = nullptr;
  FilterStore* filters = nullptr;
  SettingsService* settings = nullptr;
  AuthService* auth = nullptr;
  ActionLogger* actionLog = nullptr;
  // The PDF documents: distribution plans, and the HVAC schema documents.
  PlanService* plans = nullptr;
  PlanService* schemaDocuments = nullptr;
  EipService* eip = nullptr;
  // The connected controller's tag listing for the tag fields.
  TagDirectory* tags = nullptr;
  // Records in the background whichever screen is open.
  BackgroundLogger* backgroundLogger = nullptr;
  // Fault monitor
  FaultMonitor* faults = nullptr;
  // Set by the application once its window exists.
  Navigator* navigator = nullptr;
  // The graphs' data logger: its recording outlives the graphs screen.
  DataLogger* dataLogger = nullptr;
};

}  // namespace velmora
