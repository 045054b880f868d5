#pragma once

// A catalogue of translated texts in force for one test, as the program installs one for its
// language. The catalogues are compiled from their .ts files into the test's build folder.

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace velmora::testing {

class LanguageScope {
 public:
  // `catalogue` is the path of a .qm file; a catalogue that cannot be loaded fails the test.
  explicit LanguageScope(const QString& catalogue) {
    EXPECT_TRUE(m_translator.load(catalogue)) << catalogue.toStdString();
    QCoreApplication::installTranslator(&m_translator);
  }
  ~LanguageScope() { QCoreApplication::removeTranslator(&m_translator); }
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;

 private:
  QTranslator m_translator;
};

// The program's German texts.
inline QString germanCatalogue() {
  return QStringLiteral(VELMORA_TEST_CATALOGUES "/velmora_de.qm");
}

// The program's English plural forms, which the program installs for every language.
inline QString englishPluralForms() {
  return QStringLiteral(VELMORA_TEST_CATALOGUES "/velmora_en.qm");
}

}  // namespace velmora::testing
