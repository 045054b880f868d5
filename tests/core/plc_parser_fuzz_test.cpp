#include <gtest/gtest.h>

#include <random>

#include "core/plc/list_identity.h"
#include "core/plc/tag_listing.h"
#include "plc_bytes.h"

using namespace velmora;
using plc_bytes::Exact;

namespace {

// Seeds: one well-formed buffer of each kind, built by hand.
QByteArray identitySeed() {
  using namespace plc_bytes;
  QByteArray d;
  u16(d, 0x0063);
  d.append(QByteArray(22, '\0'));
  u16(d, 1);
  d.append(QByteArray(32, '\x11'));
  u8(d, 8);
  return d + "Fuzz PLC" + '\x03';
}

QByteArray listingSeed() {
  using namespace plc_bytes;
  QByteArray b;
  for (const QByteArray& name :
       {QByteArray("Level"), QByteArray("Program:Main"), QByteArray("__x"), QByteArray("M")}) {
    u32(b, 1);
    u16(b, 0x00C4);
    u16(b, 4);
    u32(b, 3);
    u32(b, 0);
    u32(b, 0);
    u16(b, quint16(name.size()));
    b += name;
  }
  return b;
}

QByteArray templateSeed() {
  using namespace plc_bytes;
  QByteArray b;
  u16(b, 1);
  u32(b, 0);
  u32(b, 8);
  u16(b, 3);
  u16(b, 0);
  for (int i = 0; i < 3; ++i) {
    u16(b, quint16(i));
    u16(b, 0x00C4);
    u32(b, quint32(4 * i));
  }
  return b + QByteArray("T\0A\0B\0C\0", 8);
}

// A random buffer, or a seed with bytes flipped, 16-bit fields set to extremes, cut or extended.
QByteArray mutate(std::mt19937& rng, const QByteArray& seed) {
  const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
  if (pick(4) == 0) {
    QByteArray random(pick(160), '\0');
    for (char& c : random) c = char(pick(256));
    return random;
  }
  QByteArray b = seed;
  for (int edits = 1 + pick(4); edits > 0 && !b.isEmpty(); --edits) {
    const int at = pick(int(b.size()));
    switch (pick(4)) {
      case 0:
        b[at] = char(pick(256));
        break;
      case 1:
        b[at] = char(0xFF);
        if (at + 1 < b.size()) b[at + 1] = char(pick(2) ? 0xFF : 0x7F);
        break;
      case 2:
        b.truncate(at);
        break;
      default:
        b.append(QByteArray(pick(40), char(pick(256))));
    }
  }
  return b;
}

}  // namespace

// Hostile or damaged replies and listing buffers: every parser answers without reading outside
// the buffer (run under AddressSanitizer to see it) and with results the buffer can hold.
TEST(PlcParserFuzz, RandomAndMutatedBuffersStayInBounds) {
  std::mt19937 rng(20240917);
  const QByteArray seeds[] = {identitySeed(), listingSeed(), templateSeed()};
  for (int round = 0; round < 10'000; ++round) {
    const Exact buffer(mutate(rng, seeds[round % 3]));
    const QByteArray& bytes = buffer.bytes();

    if (const auto device = parseListIdentity(bytes, "127.0.0.1")) {
      ASSERT_GE(bytes.size(), 63);
      ASSERT_FALSE(device->name.isEmpty());
    }

    const TagListing listing = parseTagListing(bytes, "P.");
    ASSERT_LE((listing.tags.size() + listing.programs.size()) * 23, bytes.size());
    for (const TagInfo& tag : listing.tags) ASSERT_GT(tag.name.size(), 2);

    if (const auto members = parseUdtTemplate(bytes)) {
      ASSERT_GT(bytes.size(), 13);
      ASSERT_LE(members->size() * 8, bytes.size() - 14);
    } else {
      ASSERT_LE(bytes.size(), 13);
    }
  }
}
