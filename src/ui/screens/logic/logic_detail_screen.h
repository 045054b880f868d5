#pragma once

#include "core/model/documents.h"
#include "ui/frame/scaffold_shell.h"

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace velmora {

class BlockPalette;
class CodeView;
class NameDialog;
class IconLabel;
class LogicBlockDialog;
class NetworkList;
class SnippetEditor;
class SnippetPalette;

// One logic page. Function-block and ladder pages show their networks, or the structured text
// made from them; the other pages show their program text with line numbers, highlighted for
// structured text and instruction lists. Programmers edit: networks, branches and blocks by drag
// and drop from the block palette or by dialogs, and the program text in an editor with snippets
// and templates. Technicians only view. Every change is saved at once.
//
// The screen is opened with the page's position in the list and then follows that page by its id.
class LogicDetailScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  LogicDetailScreen(AppContext* ctx, int position, QWidget* parent = nullptr);

  bool editing() const { return m_editing; }
  // While the program text is being edited and differs from the page's.
  bool hasUnsavedEdits() const override;
  bool textView() const { return m_textView; }

  QToolButton* viewButton() const { return m_viewSwitch; }
  QToolButton* copyButton() const { return m_copy; }
  QToolButton* addNetworkButton() const { return m_addNetwork; }
  QToolButton* editButton() const { return m_edit; }
  QToolButton* templateButton() const { return m_template; }
  QToolButton* cancelButton() const { return m_cancel; }
  QToolButton* saveButton() const { return m_save; }
  QWidget* header() const { return m_header; }
  QLabel* countLabel() const { return m_count; }
  BlockPalette* blockPalette() const { return m_blockPalette; }
  SnippetPalette* snippetPalette() const { return m_snippetPalette; }
  CodeView* viewer() const { return m_viewer; }
  SnippetEditor* editor() const { return m_editor; }
  NetworkList* networkList() const { return m_networks; }
  QLabel* emptyText() const { return m_emptyText; }
  QPushButton* emptyButton() const { return m_emptyButton; }
  // The part of the body shown below the header and palettes (nothing for a missing page).
  QWidget* content() const;

  void setTextView(bool on);
  void copyCode();
  void addNetwork();
  void startEditing();
  void insertTemplate();
  // Drops the edited text, after "Discard changes?" when it differs from the page's.
  void cancelEditing();
  void saveCode();
  // Adds a block to the network and branch (both clamped; see logic::addBlock).
  void addBlock(int network, int branch, LogicBlockType type);
  LogicBlockDialog* openBlockDialog(int network, int branch, int block);
  NameDialog* openTitleDialog(int network);
  void addBranch(int network);
  void removeNetwork(int network);

 protected:
  void retranslate() override;

 private:
  std::optional<LogicPage> page() const;
  bool mayEdit() const;
  // Changes the page as it is in the store now and saves it, unless change gives false.
  void changePage(const std::function<bool(LogicPage&)>& change);
  void savePage(const LogicPage& page);
  void pageGone(bool codeOnClipboard = false);
  void showMessage(const QString& text);
  QWidget* buildHeader();
  QWidget* buildEmptyState();
  void refresh();
  void showContent(const LogicPage& page, bool programmer, bool networkPage, bool editing);
  void showEmpty(const QString& icon, const QString& text, const QString& action);
  void emptyAction();

  QString m_pageId;
  bool m_editing = false;
  bool m_textView = false;
  QToolButton* m_viewSwitch;
  QToolButton* m_copy;
  QToolButton* m_addNetwork;
  QToolButton* m_edit;
  QToolButton* m_template;
  QToolButton* m_cancel;
  QToolButton* m_save;
  QWidget* m_header = nullptr;
  QLabel* m_styleChip = nullptr;
  QLabel* m_styleLabel = nullptr;
  QLabel* m_note = nullptr;
  QLabel* m_count = nullptr;
  BlockPalette* m_blockPalette;
  SnippetPalette* m_snippetPalette;
  QStackedWidget* m_stack;
  CodeView* m_viewer;
  SnippetEditor* m_editor;
  NetworkList* m_networks;
  QWidget* m_empty = nullptr;
  IconLabel* m_emptyIcon = nullptr;
  QLabel* m_emptyText = nullptr;
  QPushButton* m_emptyButton = nullptr;
};

}  // namespace velmora
