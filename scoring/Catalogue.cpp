/*
 * Builds the subtest catalogue from two JSON documents: the structure of the 14 subtests and the
 * composite scores, and item content keyed by subtest code (and by section key where item keys
 * repeat). fromJson parses both and builds each Subtest with its sections, items, cells and field
 * groups. It then checks the count and order of the subtests and builds each composite by
 * selecting member subtests. Any malformed or missing piece throws UserError through fail, naming
 * where it was found. instance() loads the catalogue once from Qt resources, and every lookup
 * returns pointers or references into that one static, unchanging instance.
 */
#include "Catalogue.h"

#include "core/UserError.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace iksa {

namespace {

// Every catalogue error carries the same prefix followed by `what`; [[noreturn]] lets helpers such
// as scaleOf end on a call to it without a return.
[[noreturn]] void fail(const QString& what) {
    throw UserError(QStringLiteral("Katalog subtestů je poškozen: %1").arg(what));
}

// A parse error or a top-level value that is not an object fails, naming the document.
QJsonObject parseObject(const QByteArray& json, const QString& name) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (document.isNull() || !document.isObject())
        fail(QStringLiteral("%1: %2").arg(name, error.errorString()));
    return document.object();
}

// Case-sensitive exact match; any other text, including a missing "scale" (empty string), fails
// with `where`.
Scale scaleOf(const QString& name, const QString& where) {
    if (name == QLatin1String("verbal"))
        return Scale::Verbal;
    if (name == QLatin1String("performance"))
        return Scale::Performance;
    fail(QStringLiteral("%1: neznámá škála „%2“").arg(where, name));
}

SubtestRole subtestRoleOf(const QString& name, const QString& where) {
    static const QHash<QString, SubtestRole> roles{
        {QStringLiteral("core"), SubtestRole::Core},
        {QStringLiteral("supplementary"), SubtestRole::Supplementary},
        {QStringLiteral("optional"), SubtestRole::Optional},
    };
    // The table is built once on first call; an unknown or empty role fails rather than falling
    // back to a default.
    const auto it = roles.find(name);
    if (it == roles.end())
        fail(QStringLiteral("%1: neznámá role „%2“").arg(where, name));
    return *it;
}

// The item number of a key: "12" → 12, "1_2" → 1, "A" → 0.
int itemNumber(const QString& key) {
    static const QRegularExpression leadingNumber(QStringLiteral("^(\\d+)"));
    const QRegularExpressionMatch match = leadingNumber.match(key);
    // A key whose leading digits are "0" also gives 0, which callers treat the same as no number.
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Whether a selector such as "7", "1-5", "1_2" or "B-C" selects the item key.
bool selects(const QString& selector, const QString& key) {
    // Exact equality comes first, so "1_2" selects only the key "1_2" and a letter selector "B"
    // only the key "B".
    if (selector == key)
        return true;
    const QStringList bounds = selector.split(QLatin1Char('-'));
    // A single number selects every trial of that item: "7" matches "7", "7_1" and "7_2", because
    // the key's leading number is compared and the selector has no "_". A selector with more than
    // one "-" lands here too and, not being a number, selects nothing.
    if (bounds.size() != 2)
        return itemNumber(key) != 0 && !selector.contains(QLatin1Char('_')) &&
               selector.toInt() == itemNumber(key);
    // A numeric key is tested against the numeric bounds: "1-5" selects "3_1". Letter bounds read
    // as 0, so "B-C" selects no numbered key.
    const int number = itemNumber(key);
    if (number != 0)
        return number >= bounds[0].toInt() && number <= bounds[1].toInt();
    // Letter keys are compared character by character against single-letter bounds: "B-C" selects
    // "B" and "C" but not "A" or "BB".
    return key.size() == 1 && bounds[0].size() == 1 && bounds[1].size() == 1 &&
           key[0] >= bounds[0][0] && key[0] <= bounds[1][0];
}

// A property that is either one value for every item or an object of item
// selectors. An exact key beats a range. Returns undefined when nothing applies.
QJsonValue valueFor(const QJsonValue& property, const QString& key) {
    // A plain value (number, string, array, or undefined when the key was absent) applies to every
    // item unchanged.
    if (!property.isObject())
        return property;
    const QJsonObject byItem = property.toObject();
    if (byItem.contains(key))
        return byItem.value(key);
    // Ranges are tried in the object's key order, so when two selectors match, the first in that
    // order wins, e.g. "1-5" before "3-9" for item 4.
    for (auto it = byItem.begin(); it != byItem.end(); ++it)
        if (selects(it.key(), key))
            return it.value();
    return QJsonValue(QJsonValue::Undefined);
}

// A value that is not an array gives an empty list; entries that are not strings become empty
// strings.
QStringList strings(const QJsonValue& value) {
    QStringList list;
    for (const QJsonValue& entry : value.toArray())
        list.append(entry.toString());
    return list;
}

QStringList itemKeys(const QJsonValue& items, const QString& where) {
    // An explicit array is used verbatim and keeps letter and underscore keys.
    if (items.isArray())
        return strings(items);
    // Otherwise a string "first-last" is expanded to numeric keys, e.g. "1-3" → "1", "2", "3". A
    // missing "items" reads as "" and fails here; a lower bound above the upper gives no items.
    const QStringList bounds = items.toString().split(QLatin1Char('-'));
    if (bounds.size() != 2)
        fail(QStringLiteral("%1: neplatný rozsah položek").arg(where));
    QStringList keys;
    for (int n = bounds[0].toInt(); n <= bounds[1].toInt(); ++n)
        keys.append(QString::number(n));
    return keys;
}

CellRole roleOf(const QString& name, const QString& where) {
    static const QHash<QString, CellRole> roles{
        {QStringLiteral("response"), CellRole::Response},
        {QStringLiteral("time"), CellRole::Time},
        {QStringLiteral("joins"), CellRole::Joins},
        {QStringLiteral("count"), CellRole::Count},
        {QStringLiteral("option"), CellRole::Option},
        {QStringLiteral("trial"), CellRole::Trial},
        {QStringLiteral("score"), CellRole::Score},
    };
    const auto it = roles.find(name);
    if (it == roles.end())
        fail(QStringLiteral("%1: neznámá role „%2“").arg(where, name));
    return *it;
}

// The first kind that applies wins: "typed", then "derived", then "chosen". Each may be one value
// for all items or selected per item through valueFor.
ScoreDomain domainFor(const QJsonObject& json, const QString& key, const QString& where) {
    ScoreDomain domain;
    if (const QJsonValue typed = valueFor(json.value(QStringLiteral("typed")), key);
        typed.isDouble()) {
        // For typed and derived scores the number itself is the maximum.
        domain.kind = ScoreKind::Typed;
        domain.maximum = typed.toInt();
    } else if (const QJsonValue derived = valueFor(json.value(QStringLiteral("derived")), key);
               derived.isDouble()) {
        domain.kind = ScoreKind::Derived;
        domain.maximum = derived.toInt();
    } else if (const QJsonValue chosen = valueFor(json.value(QStringLiteral("chosen")), key);
               chosen.isObject()) {
        const QJsonObject group = chosen.toObject();
        domain.kind = ScoreKind::Chosen;
        domain.buttons = strings(group.value(QStringLiteral("buttons")));
        domain.brackets = strings(group.value(QStringLiteral("brackets")));
        domain.headings = strings(group.value(QStringLiteral("headings")));
        // Brackets and headings are padded with empty strings up to the button count (never cut),
        // so index i is valid for every button.
        for (QStringList* list : {&domain.brackets, &domain.headings})
            while (list->size() < domain.buttons.size())
                list->append(QString());
        const QJsonValue check = valueFor(json.value(QStringLiteral("sumCheck")), key);
        // "number" gives -1; a numeric sumCheck gives its value; a missing or other value reads as
        // -2 and fails below.
        domain.sumCheck = check.toString() == QLatin1String("number") ? -1 : check.toInt(-2);
        if (domain.buttons.isEmpty() || domain.sumCheck == -2)
            fail(QStringLiteral("%1: volba bez tlačítek nebo kontroly součtu").arg(where));
        // The maximum is the largest button value read as an integer; non-numeric buttons count as
        // 0, e.g. buttons "0", "1", "2" raise it to at least 2.
        for (const QString& value : domain.buttons)
            domain.maximum = qMax(domain.maximum, value.toInt());
    } else {
        fail(QStringLiteral("%1: chybí obor skóru").arg(where));
    }
    return domain;
}

// Absent keys, or a whole absent content object, give empty strings, empty lists and keyOption 0.
ItemContent contentFor(const QJsonObject& content) {
    ItemContent c;
    c.caption = content.value(QStringLiteral("caption")).toString();
    c.correctAnswer = content.value(QStringLiteral("correctAnswer")).toString();
    c.keyOption = content.value(QStringLiteral("keyOption")).toInt();
    c.trialSequences = strings(content.value(QStringLiteral("trialSequences")));
    c.trialAnswers = strings(content.value(QStringLiteral("trialAnswers")));
    c.correctOrder = content.value(QStringLiteral("correctOrder")).toString();
    c.acceptableOrder = content.value(QStringLiteral("acceptableOrder")).toString();
    return c;
}

ScoreRule ruleOf(const QString& name, const QString& handler) {
    static const QHash<QString, ScoreRule> rules{
        {QStringLiteral("sum"), ScoreRule::Sum},
        {QStringLiteral("partTotal"), ScoreRule::PartTotal},
        {QStringLiteral("sumOfParts"), ScoreRule::SumOfParts},
        {QStringLiteral("difference"), ScoreRule::Difference},
        {QStringLiteral("positiveDifference"), ScoreRule::PositiveDifference},
        {QStringLiteral("trialCount"), ScoreRule::TrialCount},
    };
    const auto it = rules.find(name);
    if (it == rules.end())
        fail(QStringLiteral("%1: neznámé pravidlo „%2“").arg(handler, name));
    return *it;
}

ScoreAction actionFrom(const QJsonValue& value) {
    const QJsonObject object = value.toObject();
    // The rule defaults to Sum; it is read only when a handler is named, and then an unknown or
    // missing rule fails.
    ScoreAction action{object.value(QStringLiteral("handler")).toString(),
                       strings(object.value(QStringLiteral("writes"))), ScoreRule::Sum};
    if (!action.handler.isEmpty())
        action.rule = ruleOf(object.value(QStringLiteral("rule")).toString(), action.handler);
    return action;
}

QVector<ScoreAction> actionsFrom(const QJsonValue& value) {
    QVector<ScoreAction> actions;
    for (const QJsonValue& action : value.toArray())
        actions.append(actionFrom(action));
    return actions;
}

Item itemFrom(const QJsonObject& sectionSpec, const QString& key, const Subtest& subtest,
              const QJsonObject& contentOfSubtest) {
    // Used to name the subtest and item in every error raised for this item's cells.
    const QString where = QStringLiteral("%1 položka %2").arg(subtest.code, key);
    Item item;
    item.key = key;
    item.number = itemNumber(key);
    const bool firstTrial = !key.contains(QLatin1Char('_'));
    // Reverse items are numbers 1 … reverseItems, trials included: with reverseItems 2, "1", "2"
    // and "2_1" are reverse.
    item.reverse = item.number >= 1 && item.number <= subtest.reverseItems;
    // Only a key without "_" can be the start item, so of "5" and "5_1" only "5" is marked when
    // startItem is 5.
    item.start = firstTrial && item.number != 0 && item.number == subtest.startItem;
    item.timeLimit = valueFor(sectionSpec.value(QStringLiteral("timeLimit")), key).toInt();
    item.multiplier = valueFor(sectionSpec.value(QStringLiteral("multiplier")), key).toString();
    item.content = contentFor(contentOfSubtest.value(key).toObject());

    for (const QJsonValue& cellValue : sectionSpec.value(QStringLiteral("cells")).toArray()) {
        const QJsonObject json = cellValue.toObject();
        ItemCell cell;
        cell.role = roleOf(json.value(QStringLiteral("role")).toString(), where);
        cell.field =
            json.value(QStringLiteral("field")).toString().replace(QStringLiteral("{n}"), key);
        cell.table = json.value(QStringLiteral("table")).toInt();
        // Cells without "trial" read trial 0, which Item::cell matches when called with trial 0.
        cell.trial = json.value(QStringLiteral("trial")).toInt();
        cell.width = json.value(QStringLiteral("width")).toInt();
        cell.maximum = valueFor(json.value(QStringLiteral("maximum")), key).toInt();
        cell.heading = json.value(QStringLiteral("heading")).toString();
        cell.clickToggle = valueFor(json.value(QStringLiteral("clickToggle")), key).toBool();
        cell.firstTrialClears = json.value(QStringLiteral("firstTrialClears")).toBool();
        // Every item cell must name table 1 … 3 and a field.
        if (cell.table < 1 || cell.table > 3 || cell.field.isEmpty())
            fail(QStringLiteral("%1: pole bez tabulky").arg(where));
        // Only score and trial cells get a score domain, so a missing domain fails only for those
        // roles.
        if (cell.role == CellRole::Score || cell.role == CellRole::Trial)
            cell.domain = domainFor(json, key, where);
        if (cell.role == CellRole::Option) {
            // Option codes may differ per item through selectors, while the captions are shared;
            // their counts must agree for each item.
            cell.optionCodes = strings(valueFor(json.value(QStringLiteral("options")), key));
            cell.optionCaptions = strings(json.value(QStringLiteral("optionCaptions")));
            if (cell.optionCodes.size() != cell.optionCaptions.size())
                fail(QStringLiteral("%1: volby a jejich popisky nesouhlasí").arg(where));
        }
        item.cells.append(cell);
    }
    return item;
}

// Items get their content from the object chosen below; with no section key, or no content under
// it, the subtest's content is indexed by item key directly.
Section sectionFrom(const QJsonObject& json, const Subtest& subtest, const QJsonObject& content) {
    Section section;
    section.key = json.value(QStringLiteral("key")).toString();
    section.title = json.value(QStringLiteral("title")).toString();
    // Sections whose item keys repeat (the two parts of OPA) keep their
    // content under the section's key.
    const QJsonObject itemContent = !section.key.isEmpty() && content.contains(section.key)
                                        ? content.value(section.key).toObject()
                                        : content;
    for (const QString& key : itemKeys(json.value(QStringLiteral("items")), subtest.code))
        section.items.append(itemFrom(json, key, subtest, itemContent));
    // A missing "total" or "span" object leaves the fields empty and the total action without a
    // handler.
    const QJsonObject total = json.value(QStringLiteral("total")).toObject();
    section.totalField = total.value(QStringLiteral("field")).toString();
    section.totalMaximumCaption = total.value(QStringLiteral("maximumCaption")).toString();
    section.totalAction = actionFrom(total.value(QStringLiteral("action")));
    const QJsonObject span = json.value(QStringLiteral("span")).toObject();
    section.spanField = span.value(QStringLiteral("field")).toString();
    section.spanCaption = span.value(QStringLiteral("caption")).toString();
    return section;
}

// Unlike item cells, group fields are neither range-checked nor given a domain; a field without
// "table" defaults to table 3. Role errors name the group's title.
FieldGroup groupFrom(const QJsonObject& json) {
    FieldGroup group;
    group.title = json.value(QStringLiteral("title")).toString();
    group.optional = json.value(QStringLiteral("optional")).toBool();
    group.timeLimit = json.value(QStringLiteral("timeLimit")).toInt();
    for (const QJsonValue& value : json.value(QStringLiteral("fields")).toArray()) {
        const QJsonObject field = value.toObject();
        GroupField f;
        f.role = roleOf(field.value(QStringLiteral("role")).toString(), group.title);
        f.field = field.value(QStringLiteral("field")).toString();
        f.table = field.value(QStringLiteral("table")).toInt(3);
        f.caption = field.value(QStringLiteral("caption")).toString();
        f.width = field.value(QStringLiteral("width")).toInt();
        f.maximum = field.value(QStringLiteral("maximum")).toInt();
        group.fields.append(f);
    }
    group.actions = actionsFrom(json.value(QStringLiteral("actions")));
    return group;
}

Subtest subtestFrom(const QJsonObject& json, const QJsonObject& contents) {
    Subtest s;
    s.number = json.value(QStringLiteral("number")).toInt();
    s.caption = json.value(QStringLiteral("caption")).toString();
    s.name = json.value(QStringLiteral("name")).toString();
    s.code = json.value(QStringLiteral("code")).toString();
    s.rawField = json.value(QStringLiteral("rawField")).toString();
    s.maximum = json.value(QStringLiteral("maximum")).toInt();
    s.maximumCaption = json.value(QStringLiteral("maximumCaption")).toString();
    s.rawScoreMessage = json.value(QStringLiteral("rawScoreMessage")).toString();
    s.startItem = json.value(QStringLiteral("startItem")).toInt();
    s.reverseItems = json.value(QStringLiteral("reverseItems")).toInt();
    // The subtest's number, code, startItem and reverseItems are read before the sections, because
    // sectionFrom and itemFrom use them.
    const QString where = QStringLiteral("subtest %1").arg(s.number);
    s.scale = scaleOf(json.value(QStringLiteral("scale")).toString(), where);
    s.role = subtestRoleOf(json.value(QStringLiteral("role")).toString(), where);
    s.index = json.value(QStringLiteral("index")).toString();
    s.scaledField = json.value(QStringLiteral("scaledField")).toString();
    s.notAdministeredCaption = json.value(QStringLiteral("notAdministeredBox")).toString();

    // Content is looked up by code; a subtest absent from the content document still builds, with
    // empty note and item content.
    const QJsonObject content = contents.value(s.code).toObject();
    s.note = content.value(QStringLiteral("note")).toString();
    for (const QJsonValue& value : json.value(QStringLiteral("sections")).toArray())
        s.sections.append(sectionFrom(value.toObject(), s, content));
    for (const QJsonValue& value : json.value(QStringLiteral("groups")).toArray())
        s.groups.append(groupFrom(value.toObject()));
    s.actions = actionsFrom(json.value(QStringLiteral("actions")));
    // Checked only after the sections, groups and actions are built, so a fault inside them is
    // reported first.
    if (s.code.isEmpty() || s.rawField.isEmpty() || s.maximum <= 0 || s.scaledField.isEmpty() ||
        s.rawScoreMessage.isEmpty())
        fail(QStringLiteral("subtest %1 je neúplný").arg(s.number));
    return s;
}

// Whether a subtest matches a member selector: every key it names (scale,
// role, index) has the subtest's value.
bool selectsMember(const QJsonObject& selector, const Subtest& subtest, const QString& where) {
    for (auto it = selector.begin(); it != selector.end(); ++it) {
        const QString value = it.value().toString();
        if (it.key() == QLatin1String("scale")) {
            if (scaleOf(value, where) != subtest.scale)
                return false;
        } else if (it.key() == QLatin1String("role")) {
            if (subtestRoleOf(value, where) != subtest.role)
                return false;
        } else if (it.key() == QLatin1String("index")) {
            if (value != subtest.index)
                return false;
        } else {
            fail(QStringLiteral("%1: neznámý výběr členů „%2“").arg(where, it.key()));
        }
    }
    return true;
}

CompositeInfo compositeFrom(const QJsonObject& json, int position,
                            const QVector<Subtest>& subtests) {
    CompositeInfo c;
    // The composite's enum value is its position in the JSON array; composite() relies on
    // composites_[i] holding composite i.
    c.composite = static_cast<Composite>(position);
    c.code = json.value(QStringLiteral("code")).toString();
    const QString where = QStringLiteral("složený skór %1").arg(c.code);
    const QJsonObject selector = json.value(QStringLiteral("members")).toObject();
    // Empty when the selector does not filter by index.
    c.index = selector.value(QStringLiteral("index")).toString();
    c.sumField = json.value(QStringLiteral("sumField")).toString();
    c.scoreField = json.value(QStringLiteral("scoreField")).toString();
    c.percentileField = json.value(QStringLiteral("percentileField")).toString();
    c.ci90Field = json.value(QStringLiteral("ci90Field")).toString();
    c.ci95Field = json.value(QStringLiteral("ci95Field")).toString();
    // Members are listed as subtest numbers in catalogue order, 1 … 14.
    for (const Subtest& subtest : subtests)
        if (selectsMember(selector, subtest, where))
            c.members.append(subtest.number);
    // An empty selector would select every subtest, so it is rejected together with an empty
    // member list and any missing field name.
    if (c.code.isEmpty() || c.sumField.isEmpty() || c.scoreField.isEmpty() ||
        c.percentileField.isEmpty() || c.ci90Field.isEmpty() || c.ci95Field.isEmpty() ||
        selector.isEmpty() || c.members.isEmpty())
        fail(QStringLiteral("%1 je neúplný").arg(where));
    return c;
}

QByteArray readResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1 nelze číst").arg(path));
    return file.readAll();
}

} // namespace

QString qualifiedField(int table, const QString& field) {
    // Table and field joined with a colon, e.g. table 3 and "VEK" → "3:VEK".
    return QStringLiteral("%1:%2").arg(table).arg(field);
}

QString ItemCell::qualifiedField() const {
    return iksa::qualifiedField(table, field);
}

// Returns the first cell with this role and trial, or nullptr when none has both.
const ItemCell* Item::cell(CellRole role, int trial) const {
    for (const ItemCell& c : cells)
        if (c.role == role && c.trial == trial)
            return &c;
    return nullptr;
}

// Flattens in section order, then item order; the pointers point into this subtest's own sections.
QVector<const Item*> Subtest::items() const {
    QVector<const Item*> list;
    for (const Section& section : sections)
        for (const Item& item : section.items)
            list.append(&item);
    return list;
}

const Section* Subtest::section(const QString& key) const {
    for (const Section& s : sections)
        if (s.key == key)
            return &s;
    return nullptr;
}

Catalogue Catalogue::fromJson(const QByteArray& subtests, const QByteArray& itemContent) {
    const QJsonObject structure = parseObject(subtests, QStringLiteral("subtests.json"));
    const QJsonObject content = parseObject(itemContent, QStringLiteral("item-content.json"));
    const QJsonObject contents = content.value(QStringLiteral("subtests")).toObject();

    Catalogue catalogue;
    // The placeholder flag comes from the item-content document, not the structure.
    catalogue.placeholderContent_ = content.value(QStringLiteral("placeholder")).toBool();
    for (const QJsonValue& value : structure.value(QStringLiteral("subtests")).toArray())
        catalogue.subtests_.append(subtestFrom(value.toObject(), contents));
    // Exactly 14 subtests numbered 1 … 14 in order, so subtest(number) can index number − 1.
    if (catalogue.subtests_.size() != 14)
        fail(QStringLiteral("očekáváno 14 subtestů, je jich %1").arg(catalogue.subtests_.size()));
    for (int i = 0; i < 14; ++i)
        if (catalogue.subtests_[i].number != i + 1)
            fail(QStringLiteral("subtesty nejsou v pořadí 1 … 14"));
    const QJsonArray composites = structure.value(QStringLiteral("composites")).toArray();
    if (composites.size() != CompositeCount)
        fail(QStringLiteral("očekáváno %1 složených skórů, je jich %2")
                 .arg(CompositeCount)
                 .arg(composites.size()));
    // Composites are built after the subtests because their members are selected from them.
    for (int i = 0; i < CompositeCount; ++i)
        catalogue.composites_.append(
            compositeFrom(composites[i].toObject(), i, catalogue.subtests_));
    return catalogue;
}

const Catalogue& Catalogue::instance() {
    // Loaded on first call; C++ static initialisation runs this once even across threads. If
    // reading or parsing throws UserError, the exception reaches the caller and the next call
    // tries again.
    static const Catalogue catalogue =
        fromJson(readResource(QStringLiteral(":/iksa/catalogue/subtests.json")),
                 readResource(QStringLiteral(":/iksa/catalogue/item-content.json")));
    return catalogue;
}

const Subtest& Catalogue::subtest(int number) const {
    // Checked only in debug builds; in release the caller must pass 1 … 14.
    Q_ASSERT(number >= 1 && number <= subtests_.size());
    return subtests_[number - 1];
}

const Subtest* Catalogue::byCode(const QString& code) const {
    // Exact, case-sensitive match on the code; the first subtest with it, or nullptr.
    for (const Subtest& s : subtests_)
        if (s.code == code)
            return &s;
    return nullptr;
}

QVector<const Subtest*> Catalogue::scaledScoreOrder() const {
    QVector<const Subtest*> order;
    // Verbal subtests first, then performance, each in number order. scaleOf allows only these two
    // scales, so every subtest appears exactly once.
    for (const Scale scale : {Scale::Verbal, Scale::Performance})
        for (const Subtest& s : subtests_)
            if (s.scale == scale)
                order.append(&s);
    return order;
}

const CompositeInfo& Catalogue::composite(Composite composite) const {
    return composites_[static_cast<qsizetype>(composite)];
}

const QVector<CompositeInfo>& compositeInfos() {
    return Catalogue::instance().composites();
}

const CompositeInfo& compositeInfo(Composite composite) {
    return Catalogue::instance().composite(composite);
}

// Searches the loaded composites by exact code; an unknown code gives no value.
std::optional<Composite> compositeFromCode(const QString& code) {
    for (const CompositeInfo& info : compositeInfos())
        if (info.code == code)
            return info.composite;
    return std::nullopt;
}

// Searches only item cells, not group fields, comparing the bare field name case-insensitively and
// ignoring the table. The first match in subtest, item and cell order wins; no match gives an
// empty CellRef.
Catalogue::CellRef Catalogue::cellOf(const QString& field) const {
    for (const Subtest& s : subtests_)
        for (const Item* item : s.items())
            for (const ItemCell& cell : item->cells)
                if (cell.field.compare(field, Qt::CaseInsensitive) == 0)
                    return {&s, item, &cell};
    return {};
}

} // namespace iksa
