#pragma once

#include <QColor>
#include <QDialog>
#include <QStringList>

namespace velmora {

// "Choose symbol": the electrical symbols (plans) or the piping and air symbols (schemas) in a
// grid of three columns, each its preview in the marking colour over its label. A click chooses
// and closes.
class SymbolChooser : public QDialog {
  Q_OBJECT
 public:
  SymbolChooser(bool schemaSymbols, const QColor& colour, QWidget* parent = nullptr);
  // The chosen symbol's name, as a symbol mark stores it.
  QString chosen() const { return m_chosen; }
  QStringList names() const { return m_names; }
  // Chooses as a click on the symbol's cell does.
  void choose(const QString& name);

 private:
  QString m_chosen;
  QStringList m_names;
};

}  // namespace velmora
