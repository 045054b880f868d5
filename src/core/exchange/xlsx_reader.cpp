/*
 * Turns an xlsx archive into rows of texts passed to a caller's sink. `read` opens an `Archive`;
 * `readWorkbook` then follows the relationships to the workbook part, its first sheet and the
 * shared strings, which must be loaded before the sheet because cells refer to them by index. A
 * `PartDevice` unpacks a part, an `XmlScanner` splits it into tokens, and the function reading
 * that part tracks its place with flags. The devices add to one byte total in the `Archive`, so it
 * and the limits must outlive them. Errors travel as texts, where empty means success.
 */
#include "core/exchange/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace velmora {

namespace {

constexpr qint64 kMaxRows = 1048576;  // the format's own bounds
constexpr qint64 kMaxColumns = 16384;

QString tooLarge() {
  return XlsxReader::tr("The workbook is too large to read.");
}

// One part of the archive, unpacked in chunks as the XML reader asks for them and stopped at the
// bounds: the part's own, the archive's in all, and the bytes read since the scanner last took a
// complete element or text (the XML reader holds those in memory).
class PartDevice : public QIODevice {
 public:
  PartDevice(zip_file_t* file, QString name, const XlsxLimits& limits, qint64* total)
      : m_file(file), m_name(std::move(name)), m_limits(limits), m_total(total) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  ~PartDevice() override { zip_fclose(m_file); }

  bool isSequential() const override { return true; }
  // Why the part could not be read whole; empty while it can.
  QString failure() const { return m_failure; }
  void tokenTaken() { m_sinceToken = 0; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    // The first failure is final: later reads give -1 without touching the archive, so its message
    // is not replaced.
    if (!m_failure.isEmpty()) return -1;
    const zip_int64_t got = zip_fread(m_file, data, zip_uint64_t(maxSize));
    if (got < 0) {
      m_failure = XlsxReader::tr("The workbook part %1 is damaged: %2")
                      .arg(m_name, QString::fromUtf8(zip_file_strerror(m_file)));
      return -1;
    }
    // The counts are raised before the test, so the chunk that crosses a bound is refused whole,
    // while reaching a bound exactly is still allowed. They count the unpacked bytes really
    // produced, not the size the archive declares.
    m_read += got;
    *m_total += got;
    m_sinceToken += got;
    if (m_read > m_limits.entryBytes || *m_total > m_limits.totalBytes || m_sinceToken > m_limits.tokenBytes) {
      m_failure = tooLarge();
      return -1;
    }
    return got;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  zip_file_t* m_file;
  QString m_name;
  const XlsxLimits& m_limits;
  qint64* m_total;
  qint64 m_read = 0;
  qint64 m_sinceToken = 0;
  QString m_failure;
};

// The archive, read only through bounded parts.
class Archive {
 public:
  explicit Archive(const XlsxLimits& limits) : m_limits(limits) {}
  ~Archive() {
    // `zip_discard` closes the archive without writing, and it runs before `m_bytes` is destroyed,
    // which libzip may still be reading from.
    if (m_zip) zip_discard(m_zip);
  }
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  QString open(const QString& path) {
    zip_error_t error;
    zip_error_init(&error);
    // The same `error` serves source creation and opening, so the private `open` can report
    // whichever failed, a null source included. It also releases `error`.
    return open(zip_source_file_create(QFile::encodeName(path).constData(), 0, 0, &error), &error);
  }

  QString open(const QByteArray& bytes) {
    m_bytes = bytes;  // libzip reads from this buffer; keep it alive
    zip_error_t error;
    zip_error_init(&error);
    return open(zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &error), &error);
  }

  bool has(const QString& name) const { return locate(name) >= 0; }

  // The part opened for reading; null with *error set when it cannot be.
  std::unique_ptr<PartDevice> part(const QString& name, QString* error) {
    const zip_int64_t index = locate(name);
    if (index < 0) {
      *error = XlsxReader::tr("The workbook lacks its part %1.").arg(name);
      return nullptr;
    }
    // The tighter bound counts: with 512 MiB allowed in all and 300 MiB already read, 212 MiB
    // remain, so a part declaring 220 MiB is refused although it is below its own 256 MiB.
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The declared size may lie; it only rejects the obvious cases early.
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
        stat.size > zip_uint64_t(qMin(m_limits.entryBytes, m_limits.totalBytes - m_total))) {
      *error = tooLarge();
      return nullptr;
    }
    zip_file_t* file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file) {
      *error = XlsxReader::tr("The workbook part %1 cannot be opened: %2")
                   .arg(name, QString::fromUtf8(zip_strerror(m_zip)));
      return nullptr;
    }
    return std::make_unique<PartDevice>(file, name, m_limits, &m_total);
  }

 private:
  QString open(zip_source_t* source, zip_error_t* error) {
    if (source) {
      // On success the archive owns the source; on failure ownership stays here, so the source has
      // to be freed.
      m_zip = zip_open_from_source(source, ZIP_RDONLY, error);
      if (!m_zip) zip_source_free(source);
    }
    // The message is copied out first because it belongs to `error`, which `zip_error_fini`
    // releases.
    const QString reason = QString::fromUtf8(zip_error_strerror(error));
    zip_error_fini(error);
    if (!m_zip) return XlsxReader::tr("The file is not an xlsx workbook (%1).").arg(reason);
    if (zip_get_num_entries(m_zip, 0) == 0)
      return XlsxReader::tr("The file is not an xlsx workbook (it holds nothing).");
    if (zip_get_num_entries(m_zip, 0) > m_limits.entries)
      return XlsxReader::tr("The workbook holds too many parts (%1).").arg(zip_get_num_entries(m_zip, 0));
    return {};
  }

  zip_int64_t locate(const QString& name) const {
    return zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
  }

  const XlsxLimits& m_limits;
  QByteArray m_bytes;
  zip_t* m_zip = nullptr;
  qint64 m_total = 0;
};

// A pull reader over one part that refuses document type declarations (and with them entity
// definitions) and deep nesting, and hands out only elements and text.
class XmlScanner {
 public:
  XmlScanner(PartDevice& part, int maxDepth) : m_part(part), m_xml(&part), m_maxDepth(maxDepth) {}

  // Moves to the next start element, end element or text; false at the end or on an error.
  bool next() {
    // After an error, raised here or found by the XML reader, `atEnd` is true, so calling again
    // keeps giving false. Callers must look at `error` to tell that from a normal end.
    while (!m_xml.atEnd()) {
      const QXmlStreamReader::TokenType token = m_xml.readNext();
      m_part.tokenTaken();
      switch (token) {
        case QXmlStreamReader::StartElement:
          if (++m_depth > m_maxDepth) {
            m_xml.raiseError(XlsxReader::tr("elements are nested too deeply"));
            return false;
          }
          return true;
        case QXmlStreamReader::EndElement:
          --m_depth;
          return true;
        case QXmlStreamReader::Characters:
          return true;
        case QXmlStreamReader::DTD:
          m_xml.raiseError(XlsxReader::tr("document type declarations are not allowed"));
          return false;
        case QXmlStreamReader::EntityReference:
          m_xml.raiseError(XlsxReader::tr("unknown entity %1").arg(m_xml.name()));
          return false;
        default:
          break;
      }
    }
    return false;
  }

  // `name` is the local name, so an element matches with or without a namespace prefix.
  bool isStart(QLatin1String name) const { return m_xml.isStartElement() && m_xml.name() == name; }
  bool isEnd(QLatin1String name) const { return m_xml.isEndElement() && m_xml.name() == name; }
  // One text can arrive in several tokens, for instance around a comment or a CDATA section, so
  // callers must append rather than assign.
  bool isText() const { return m_xml.isCharacters(); }
  QStringView text() const { return m_xml.text(); }
  QStringView attribute(QLatin1String name) const { return m_xml.attributes().value(name); }

  // The r:id of the current element, whatever prefix the namespace got.
  QString relationshipId() const {
    for (const QXmlStreamAttribute& a : m_xml.attributes()) {
      if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty()) return a.value().toString();
    }
    return {};
  }

  // Empty unless the part could not be unpacked, was not well-formed or broke a rule above.
  QString error(const QString& part) const {
    // A device failure comes first: the XML reader only sees its input break off and would report
    // that symptom in place of the cause.
    if (!m_part.failure().isEmpty()) return m_part.failure();
    if (!m_xml.hasError()) return {};
    return XlsxReader::tr("The workbook part %1 cannot be read at line %2: %3")
        .arg(part)
        .arg(m_xml.lineNumber())
        .arg(m_xml.errorString());
  }

 private:
  PartDevice& m_part;
  QXmlStreamReader m_xml;
  int m_maxDepth;
  int m_depth = 0;
};

// Texts in the workbook write a character that XML cannot hold as "_xHHHH_".
QString decodeEscapes(const QString& text) {
  if (!text.contains(QLatin1String("_x"))) return text;
  QString out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    // The pattern takes seven characters, hence `i + 6 < n`. "a_x0041_b" gives "aAb".
    if (text[i] == u'_' && i + 6 < n && text[i + 1] == u'x' && text[i + 6] == u'_') {
      bool ok = false;
      const ushort code = text.mid(i + 2, 4).toUShort(&ok, 16);
      if (ok) {
        out += QChar(code);
        // The loop's own increment makes the skip seven. The decoded character is not looked at
        // again, so "_x005F_x0041_" gives "_x0041_" and not "A".
        i += 6;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

struct Relationship {
  QString type;
  QString target;
};
using Relationships = QHash<QString, Relationship>;

QString relationshipsPartOf(const QString& part) {
  // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". The empty name stands for the package
  // itself: no slash gives -1, so both cuts are made at 0 and the result is "_rels/.rels".
  const qsizetype slash = part.lastIndexOf(u'/');
  return part.left(slash + 1) + QLatin1String("_rels/") + part.mid(slash + 1) + QLatin1String(".rels");
}

// The archive path a relationship of `source` points to; empty when it leaves the archive.
QString resolveTarget(const QString& source, const QString& target) {
  // From "xl/workbook.xml", "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", while
  // "/xl/a.xml" counts from the root and becomes "xl/a.xml". "../../a.xml" cleans to "../a.xml"
  // and is dropped.
  const QString path = QDir::cleanPath(
      target.startsWith(u'/') ? target.mid(1) : source.left(source.lastIndexOf(u'/') + 1) + target);
  return path.startsWith(QLatin1String("..")) ? QString() : path;
}

// The relationships of a part; a part without any gives none.
Relationships readRelationships(Archive& archive, const QString& part, const XlsxLimits& limits,
                                QString* error) {
  Relationships result;
  const QString relsPart = relationshipsPartOf(part);
  if (!archive.has(relsPart)) return result;
  const std::unique_ptr<PartDevice> data = archive.part(relsPart, error);
  if (!data) return result;
  XmlScanner xml(*data, limits.depth);
  while (xml.next()) {
    if (xml.isStart(QLatin1String("Relationship")) &&
        xml.attribute(QLatin1String("TargetMode")) != QLatin1String("External")) {
      result.insert(xml.attribute(QLatin1String("Id")).toString(),
                    {xml.attribute(QLatin1String("Type")).toString(),
                     resolveTarget(part, xml.attribute(QLatin1String("Target")).toString())});
    }
  }
  *error = xml.error(relsPart);
  return result;
}

QString targetOfType(const Relationships& rels, QLatin1String typeEnd) {
  for (const Relationship& r : rels) {
    // Only the end of the type is compared, since the strict and the transitional form of the
    // format begin the same type with different namespaces.
    if (r.type.endsWith(typeEnd)) return r.target;
  }
  return {};
}

// The relationship id of the first sheet in the workbook's order; none when it has no sheet.
std::optional<QString> firstSheetId(Archive& archive, const QString& part, const XlsxLimits& limits,
                                    QString* error) {
  const std::unique_ptr<PartDevice> data = archive.part(part, error);
  if (!data) return std::nullopt;
  XmlScanner xml(*data, limits.depth);
  while (xml.next()) {
    if (xml.isStart(QLatin1String("sheet"))) return xml.relationshipId();
  }
  *error = xml.error(part);
  return std::nullopt;
}

// The shared strings of a workbook, each kept once in one text.
class SharedStrings {
 public:
  qsizetype size() const { return qsizetype(m_ends.size()); }
  QString at(qsizetype index) const {
    // For "ab", "" and "c", `m_text` is "abc" and `m_ends` holds 2, 2, 3, so index 1 gives the
    // empty span from 2 to 2. `index` must be below `size()`; `cellText` checks that.
    const qsizetype begin = index == 0 ? 0 : m_ends[index - 1];
    return m_text.mid(begin, m_ends[index] - begin);
  }
  // False when the strings would pass the bound.
  bool append(const QString& text, qint64 boundBytes) {
    // The new string and its end offset are counted before anything is stored. The bound also
    // keeps the offsets within 32 bits: the default 48 MiB allows about 25 million characters.
    if (2 * (m_text.size() + text.size()) + 4 * qint64(m_ends.size() + 1) > boundBytes) return false;
    m_text += text;
    m_ends.push_back(quint32(m_text.size()));
    return true;
  }

 private:
  QString m_text;
  std::vector<quint32> m_ends;  // where each string ends in m_text
};

SharedStrings readSharedStrings(Archive& archive, const QString& part, const XlsxLimits& limits,
                                QString* error) {
  SharedStrings strings;
  const std::unique_ptr<PartDevice> data = archive.part(part, error);
  if (!data) return strings;
  QString current;
  bool inItem = false, inText = false, inPhonetic = false;
  XmlScanner xml(*data, limits.depth);
  while (xml.next()) {
    if (xml.isStart(QLatin1String("si"))) {
      inItem = true;
      current.clear();
    } else if (xml.isEnd(QLatin1String("si"))) {
      // An item is added even when its text is empty, because cells refer to strings by position
      // and a skipped one would shift those that follow. The runs of a rich text have been joined
      // in `current` by now.
      if (!strings.append(decodeEscapes(current), limits.sharedBytes)) {
        *error = tooLarge();
        return {};
      }
      inItem = false;
    } else if (xml.isStart(QLatin1String("rPh"))) {  // phonetic hints are not part of the text
      inPhonetic = true;
    } else if (xml.isEnd(QLatin1String("rPh"))) {
      inPhonetic = false;
    } else if (xml.isStart(QLatin1String("t"))) {
      inText = inItem && !inPhonetic;
    } else if (xml.isEnd(QLatin1String("t"))) {
      inText = false;
    } else if (inText && xml.isText()) {
      if (current.size() + xml.text().size() > limits.rowChars) {
        *error = tooLarge();
        return {};
      }
      current += xml.text();
    }
  }
  *error = xml.error(part);
  return strings;
}

// Column (from 0) of a cell reference such as "B7"; nothing when it is none or out of bounds.
std::optional<qint64> columnOf(QStringView ref) {
  qsizetype letters = 0;
  qint64 column = 0;
  // The letters are digits of base 26 counted from 1: "AB7" gives 1, then 1 * 26 + 2 = 28, hence
  // index 27. Up to four are taken, so that a fourth makes `letters > 3` true and the reference is
  // refused.
  while (letters < ref.size() && letters < 4 && ref[letters].unicode() < 128 && ref[letters].isLetter())
    column = column * 26 + (ref[letters++].toUpper().unicode() - 'A' + 1);
  const QStringView digits = ref.mid(letters);
  bool ok = !digits.isEmpty() && digits.size() <= 7;
  for (QChar c : digits) ok = ok && c.unicode() < 128 && c.isDigit();
  const qint64 row = ok ? digits.toLongLong() : 0;
  if (letters == 0 || letters > 3 || column > kMaxColumns || row < 1 || row > kMaxRows) return std::nullopt;
  return column - 1;
}

QString numberText(const QString& value) {
  bool ok = false;
  // "3.0" gives "3" and "0.10" gives "0.1". A text that is no finite number is returned as
  // written.
  const double number = value.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(number)) return value;
  // Below 1e15 a whole double fits `qint64` exactly, so the cast loses nothing. Larger values take
  // the shortest form, 1e20 becoming "1e+20".
  if (number == std::trunc(number) && std::abs(number) < 1e15) return QString::number(qint64(number));
  return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

QString cellText(QStringView type, const QString& value, const std::optional<QString>& inlineText,
                 const SharedStrings& shared, QString* error) {
  // This comes before the test for an empty `value`, because an inline cell keeps its text in `is`
  // and normally has no `v`.
  if (type == QLatin1String("inlineStr")) return decodeEscapes(inlineText.value_or(value));
  if (value.isEmpty()) return {};
  if (type == QLatin1String("s")) {
    bool ok = false;
    const qsizetype index = value.trimmed().toLongLong(&ok);
    if (!ok || index < 0 || index >= shared.size()) {
      *error = XlsxReader::tr("The sheet refers to a shared text that does not exist (%1).").arg(value);
      return {};
    }
    return shared.at(index);
  }
  if (type == QLatin1String("b"))
    return value.trimmed() == QLatin1String("1") || value.trimmed() == QLatin1String("true")
               ? QStringLiteral("true")
               : QStringLiteral("false");
  if (type == QLatin1String("str")) return decodeEscapes(value);
  if (type.isEmpty() || type == QLatin1String("n")) return numberText(value);
  return value;  // error values ("#DIV/0!") and ISO dates as written
}

// Hands the rows of the sheet to the sink as each one ends; only the current row is held.
QString readSheet(PartDevice& data, const QString& part, const SharedStrings& shared, const XlsxLimits& limits,
                  const RowSink& sink) {
  QStringList row;
  qint64 rowsMade = 0;
  qint64 used = 0;  // cells and rows made, gaps included
  qint64 rowChars = 0;
  qint64 column = 0, nextColumn = 0;
  QString type, value;
  std::optional<QString> inlineText;
  bool inRow = false, inCell = false, inValue = false, inInline = false, inText = false, inPhonetic = false;
  bool stopped = false;
  QString failure;
  auto invalidReference = [&](QStringView ref) {
    failure = XlsxReader::tr("The sheet holds an invalid or misplaced cell reference (%1).").arg(ref);
  };
  // Filler rows go through here as well, so `rowsMade` is also the number of the last row handed
  // on.
  auto hand = [&](QStringList&& cells) {
    ++rowsMade;
    stopped = !sink(std::move(cells));
  };
  // Whether the row still fits its bound with that many more characters.
  auto fits = [&](qsizetype chars) {
    rowChars += chars;
    if (rowChars > limits.rowChars) failure = tooLarge();
    return failure.isEmpty();
  };

  XmlScanner xml(data, limits.depth);
  while (failure.isEmpty() && !stopped && xml.next()) {
    if (xml.isStart(QLatin1String("row"))) {
      const QStringView ref = xml.attribute(QLatin1String("r"));
      bool ok = true;
      // A row without a number follows the last one. Numbers must rise: after row 5, a second 5 or
      // a 4 is refused.
      const qint64 number = ref.isEmpty() ? rowsMade + 1 : ref.toLongLong(&ok);
      if (!ok || number <= rowsMade || number > kMaxRows) {
        invalidReference(ref);
        break;
      }
      // With 2 rows made, row 5 adds 3 to `used`: the empty rows 3 and 4 and itself. The test
      // comes before the filling, so a far row number cannot cause more work than the bound
      // permits.
      used += number - rowsMade;
      if (used > limits.cells) break;
      while (!stopped && rowsMade < number - 1) hand(QStringList());
      row.clear();
      rowChars = 0;
      inRow = true;
      nextColumn = 0;
    } else if (inRow && xml.isEnd(QLatin1String("row"))) {
      hand(std::move(row));
      row = QStringList();
      inRow = false;
    } else if (inRow && xml.isStart(QLatin1String("c"))) {
      const QStringView ref = xml.attribute(QLatin1String("r"));
      const std::optional<qint64> refColumn = ref.isEmpty() ? nextColumn : columnOf(ref);
      // The reference must lie to the right of the cells already in the row, since cells are only
      // appended. The last test catches a cell without a reference that follows column index
      // 16383; `columnOf` has checked the others.
      if (!refColumn || *refColumn < row.size() || *refColumn >= kMaxColumns) {
        invalidReference(ref);
        break;
      }
      column = *refColumn;
      // With one cell in the row, a cell in D adds 3 - 1 + 1 = 3: the gaps B and C, and D itself.
      // The padding is done when the cell ends.
      used += column - row.size() + 1;
      if (used > limits.cells) break;
      type = xml.attribute(QLatin1String("t")).toString();
      value.clear();
      inlineText.reset();
      inCell = true;
    } else if (inCell && xml.isEnd(QLatin1String("c"))) {
      QString text = cellText(type, value, inlineText, shared, &failure);
      // For a shared text only its index was counted so far. Without adding the text found, many
      // references to one long string could take the row past its bound.
      if (type == QLatin1String("s")) fits(text.size());  // other texts were counted as they came
      while (row.size() < column) row.append(QString());
      row.append(std::move(text));
      nextColumn = column + 1;
      inCell = false;
    } else if (xml.isStart(QLatin1String("v"))) {
      inValue = inCell;
    } else if (xml.isEnd(QLatin1String("v"))) {
      inValue = false;
    } else if (xml.isStart(QLatin1String("is"))) {
      inInline = inCell;
      if (inInline) inlineText.emplace();
    } else if (xml.isEnd(QLatin1String("is"))) {
      inInline = false;
    } else if (xml.isStart(QLatin1String("rPh"))) {
      inPhonetic = true;
    } else if (xml.isEnd(QLatin1String("rPh"))) {
      inPhonetic = false;
    } else if (xml.isStart(QLatin1String("t"))) {
      inText = inInline && !inPhonetic;
    } else if (xml.isEnd(QLatin1String("t"))) {
      inText = false;
    } else if (xml.isText()) {
      // Text outside `v` and an inline `t`, such as a formula or the white space between elements,
      // matches neither flag and is dropped.
      if (inValue) {
        if (fits(xml.text().size())) value += xml.text();
      } else if (inText) {
        if (fits(xml.text().size())) *inlineText += xml.text();
      }
    } else if (xml.isEnd(QLatin1String("sheetData"))) {
      break;  // nothing after the cells matters
    }
  }
  // The cell bound leaves the loop without setting `failure`, so it must be tested here, or the
  // reading would seem complete. A stop by the sink is success and is tested before `xml.error`.
  if (used > limits.cells) return tooLarge();
  if (!failure.isEmpty()) return failure;
  if (stopped) return {};
  return xml.error(part);
}

QString readWorkbook(Archive& archive, const XlsxLimits& limits, const RowSink& sink) {
  QString error;
  const Relationships packageRels = readRelationships(archive, QString(), limits, &error);
  if (!error.isEmpty()) return error;
  QString workbookPart = targetOfType(packageRels, QLatin1String("/officeDocument"));
  if (workbookPart.isEmpty()) workbookPart = QStringLiteral("xl/workbook.xml");
  const std::optional<QString> sheetId = firstSheetId(archive, workbookPart, limits, &error);
  if (!error.isEmpty()) return error;
  if (!sheetId) return {};

  const Relationships rels = readRelationships(archive, workbookPart, limits, &error);
  if (!error.isEmpty()) return error;
  // `value` gives an empty relationship for an unknown id, and a target that leaves the archive is
  // empty too, so both end in the message below.
  const QString sheetPart = rels.value(*sheetId).target;
  if (sheetPart.isEmpty()) return XlsxReader::tr("The workbook does not say where its first sheet is.");

  SharedStrings shared;
  const QString sharedPart = targetOfType(rels, QLatin1String("/sharedStrings"));
  // A workbook without this part is read with an empty table; a cell that refers to a shared text
  // then fails in `cellText`.
  if (!sharedPart.isEmpty() && archive.has(sharedPart)) {
    shared = readSharedStrings(archive, sharedPart, limits, &error);
    if (!error.isEmpty()) return error;
  }
  const std::unique_ptr<PartDevice> sheet = archive.part(sheetPart, &error);
  if (!sheet) return error;
  return readSheet(*sheet, sheetPart, shared, limits, sink);
}

}  // namespace

QString XlsxReader::read(const QString& path, const RowSink& sink, const XlsxLimits& limits) {
  // A default `limits` is a temporary that lasts until the call returns, long enough for the
  // references that `archive` and its parts hold.
  Archive archive(limits);
  const QString error = archive.open(path);
  return error.isEmpty() ? readWorkbook(archive, limits, sink) : error;
}

QString XlsxReader::read(const QByteArray& bytes, const RowSink& sink, const XlsxLimits& limits) {
  Archive archive(limits);
  const QString error = archive.open(bytes);
  return error.isEmpty() ? readWorkbook(archive, limits, sink) : error;
}

}  // namespace velmora
