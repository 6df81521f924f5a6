#pragma once
/// What the record tests share: a fixed clock and launch-record store, design-table rows put in
/// place for one test, and a record's body encoded and decoded through the archive's own
/// encoder and decoder.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/host/user_time_stamp.h"
#include "design_data/tables/economy_tables.h"
#include "engine/core/clock.h"
#include "engine/storage/preferences.h"
#include "save/archive/archive_decoder.h"
#include "save/archive/archive_encoder.h"
#include "save/archive/archive_stream.h"

namespace torv::save::test {

inline constexpr double kNow = 1'800'000'000.0;

/// The rows of one table replaced for the scope, the previous rows put back after.
template <class Row>
class TableScope {
public:
    explicit TableScope(std::vector<Row> rows) : _saved(std::move(Row::Data)) {
        Row::Data.Reset(rows.size());
        for (auto& row : rows) Row::Data.Add(std::move(row));
    }
    ~TableScope() { Row::Data = std::move(_saved); }
    TableScope(const TableScope&) = delete;
    TableScope& operator=(const TableScope&) = delete;

private:
    design_data::ConfigStore<Row> _saved;
};

/// Row 1 of the rule parameters as a small camp uses it.
inline design_data::ConfRuleParameter Rules() {
    design_data::ConfRuleParameter row;
    row.ID = 1;
    row.InitialWood = {50, 1000};
    row.InitialCoin = {20, 500};
    row.InitialGem = {10, 999};
    row.InitialUserPower = {30, 50};
    row.UserPowerRestore = {300};
    row.DailyTradeTime = {3600, 7200};
    row.DailyChestTime = {600};
    return row;
}

/// A fixed clock, an empty launch-record store and the rule parameters.
class RecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::Reset(kNow, 0);
        core::UserTimeStamp::SetStore(&launches);
    }
    void TearDown() override {
        core::UserTimeStamp::SetStore(nullptr);
        Clock::Reset(kNow, 0);
    }
    Preferences launches;
    TableScope<design_data::ConfRuleParameter> rules{{Rules()}};
};

/// A record's body: its records as the file holds them after the header.
inline ArchiveBytes Body(const IArchiveInfo& record) {
    ArchiveWriteStream out;
    ArchiveEncoder encoder(out);
    record.Encode(encoder);
    encoder.Flush();
    return ArchiveBytes(out.Bytes().begin(), out.Bytes().end());
}

/// A body written by hand: `write` puts keys into the encoder.
template <class F>
ArchiveBytes BodyOf(F&& write) {
    ArchiveWriteStream out;
    ArchiveEncoder encoder(out);
    write(encoder);
    encoder.Flush();
    return ArchiveBytes(out.Bytes().begin(), out.Bytes().end());
}

/// A new record decoded from a body.
template <class R>
R Decoded(const ArchiveBytes& body) {
    ArchiveReadStream in(body);
    ArchiveDecoder decoder(in);
    decoder.Flush();
    R record;
    record.Decode(decoder);
    return record;
}

}  // namespace torv::save::test
