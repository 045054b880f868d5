#pragma once

#include "ui/screens/io_check/io_report.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

class QWidget;

namespace velmora {

class IoTableModel;
class CableDialog;
struct AppContext;

// What the I/O list's toolbar does with the list as a whole: export and share it as CSV or xlsx
// (the whole list), print or share the shown rows as PDF, import points from a file (programmers)
// and assign cable numbers from a cable list (programmers). Encoding, reading, rendering and the
// disk all run off the UI thread; each outcome is a short message at the bottom of the window.
class IoFileActions : public QObject {
  Q_OBJECT
 public:
  // `model` gives the rows shown; `screen` parents the dialogs and owns this object.
  IoFileActions(AppContext* ctx, const IoTableModel* model, QWidget* screen);

  void exportSheet(bool workbook);
  void shareSheet(bool workbook);
  // The printout of the shown rows, stamped with printStamp().
  void print();
  void sharePdf();
  // The project, the signed-in user and the present time.
  IoPrintStamp printStamp() const;
  void chooseImport();
  void importFile(const QString& path);
  void chooseCableList();
  // Reads the cable list and opens the assignment dialog over its rows.
  void openCableList(const QString& path);

 Q_SIGNALS:
  // The cable dialog is open (for tests and the screenshot tool).
  void cableDialogOpened(velmora::CableDialog* dialog);

 private:
  bool programmer() const;
  void inform(const QString& text);
  void fail(const QString& text);

  AppContext* m_ctx;
  const IoTableModel* m_model;
  QWidget* m_screen;
};

}  // namespace velmora
