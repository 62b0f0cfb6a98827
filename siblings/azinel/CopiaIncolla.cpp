// The search library's record copy and paste: CopiaE completes a copy
// request with the rows it names and leaves it on the clipboard; IncollaE
// inserts the copied record as a new one, asking the user for the columns
// the request presents. Both work on the company archive of the user, as
// the library's search does, and bind every value they write or look for.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <map>
#include <memory>
#include <vector>

#include "framework/context/TabXForm.h"
#include "siblings/azinel/ContestoAzinel.h"
#include "framework/copypaste/IncollaXML.h"
#include "framework/search/InterfacciaAzinel.h"
#include "platform/data/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

// C linkage keeps the exported names unmangled and default visibility exports them, so a program
// can look them up by name at run time.
#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace {

using namespace warf;

// A table, column or generator name read from a request: letters, digits,
// "_" and "$" only, so that it can stand in a statement as it is.
bool nomeValido(const QString& n)
{
    // A letter and then up to 62 further characters, so 1 to 63 in all: "ORDC" passes, an empty
    // name, "2ORDC" and "A B" do not. The expression is built once and shared by all calls.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return re.match(n).hasMatch();
}

// Identifiers cannot be bound as parameters, so a name goes through here before it is joined to a
// statement. The exception ends the whole operation: inside the insert phase of incollaRecord it
// leads to the rollback, elsewhere the exported function turns it into a message.
void richiediNome(const QString& n)
{
    if (!nomeValido(n)) throw std::runtime_error("nome non valido nella richiesta: " + n.toStdString());
}

// The returned pointer owns the connection and transaction that the functions below borrow as a
// raw pointer, so it has to outlive their calls.
std::unique_ptr<TTabXForm> contesto(int utente) { return azinel::ContestoUtente(utente); }

// The column types as the copy names them, and the text of a value: dates
// "dd/MM/yyyy", times "HH:mm:ss.zzz", numbers with "." and no grouping,
// binary data in base 64.
QString nomeTipo(plat::FieldType t)
{
    using T = plat::FieldType;
    // These words are stored in the copy and compared literally by valoreDaTesto and erroreValore,
    // so a word changed here must be changed there too. AutoInc is folded into INTEGER, and a type
    // without a case of its own travels as VARCHAR.
    switch (t) {
    case T::SmallInt: return QStringLiteral("SMALLINT");
    case T::Integer: case T::AutoInc: return QStringLiteral("INTEGER");
    case T::BigInt: return QStringLiteral("BIGINT");
    case T::Float: return QStringLiteral("FLOAT");
    case T::Double: return QStringLiteral("DOUBLE");
    case T::Numeric: return QStringLiteral("NUMERIC");
    case T::FixedText: return QStringLiteral("CHAR");
    case T::Date: return QStringLiteral("DATE");
    case T::Time: return QStringLiteral("TIME");
    case T::Timestamp: return QStringLiteral("TIMESTAMP");
    case T::Memo: return QStringLiteral("MEMO");
    case T::Blob: return QStringLiteral("BLOB");
    case T::Boolean: return QStringLiteral("BOOLEAN");
    default: return QStringLiteral("VARCHAR");
    }
}

// The inverse of valoreDaTesto: each format written here has to be one that function can read
// back. Callers leave out null fields, which therefore get no text at all.
QString testoValore(plat::Field& f)
{
    const QVariant v = f.value();
    using T = plat::FieldType;
    switch (f.dataType()) {
    case T::Date: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case T::Time: return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    case T::Timestamp: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss.zzz"));
    case T::Blob: return QString::fromLatin1(v.toByteArray().toBase64());
    // Seventeen significant digits are enough for a double to come back as the same number after
    // the trip through text.
    case T::Float: case T::Double: return QString::number(v.toDouble(), 'g', 17);
    case T::Boolean: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: break;
    }
    // Decimals are written with a point whatever the user's locale, so that a copy does not depend
    // on the regional settings in force.
    if (plat::isDecimal(v)) return v.value<plat::Decimal>().toText(QLatin1Char('.'));
    return v.toString();
}

// The value to bind for a copied text of that type; an empty text binds
// no value.
QVariant valoreDaTesto(const QString& tipo, const QString& testo)
{
    // Empty text and no value are the same thing to the paste: a copied text column holding "" is
    // inserted as NULL.
    if (testo.isEmpty()) return QVariant();
    if (tipo == QLatin1String("DATE")) return QDate::fromString(testo, QStringLiteral("dd/MM/yyyy"));
    if (tipo == QLatin1String("TIME")) {
        // The form with milliseconds is what testoValore writes; the shorter one accepts times
        // given without them, as a constant in a request may be.
        QTime t = QTime::fromString(testo, QStringLiteral("HH:mm:ss.zzz"));
        return t.isValid() ? t : QTime::fromString(testo, QStringLiteral("HH:mm:ss"));
    }
    if (tipo == QLatin1String("TIMESTAMP")) {
        // Three forms are tried from the most to the least precise. A bare dd/MM/yyyy, which is
        // what the "DataDiOggi" rule produces, fails the first two and becomes that day at 00:00.
        QDateTime d = QDateTime::fromString(testo, QStringLiteral("dd/MM/yyyy HH:mm:ss.zzz"));
        if (!d.isValid()) d = QDateTime::fromString(testo, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!d.isValid()) d = QDateTime(QDate::fromString(testo, QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
        return d;
    }
    if (tipo == QLatin1String("BLOB")) return QByteArray::fromBase64(testo.toLatin1());
    if (tipo == QLatin1String("BOOLEAN")) return testo == QLatin1String("1");
    // The remaining types, numbers included, are bound as text; the point written by testoValore
    // is kept as it is.
    return testo;
}

// The column a related table keeps an empty master value under: the bill
// of materials marks an article without extension with "0".
QVariant collegamentoVuoto(const QString& tabella, const QString& colonna)
{
    // Used both when copying, to find the rows, and when pasting, to write them, so the two agree.
    // Names are compared in upper case, which the callers have already applied. Any other pair
    // stays null.
    if (tabella == QLatin1String("DISTINT") && colonna == QLatin1String("ESTENSIONECODICE")) return QStringLiteral("0");
    return QVariant();
}

// In SQL a comparison with NULL is not true even for a NULL column, hence the IS NULL form. With a
// value, column D and parameter L0 give "D = :L0"; without one, "D IS NULL" has no placeholder, so
// callers must bind the parameter only when the value is not null.
QString condizione(const QString& colonna, const QVariant& valore, const QString& parametro)
{
    return valore.isNull() ? colonna + QStringLiteral(" IS NULL") : colonna + QStringLiteral(" = :") + parametro;
}

// The columns of a table in the archive, upper case.
QStringList colonneTabella(TTabXForm* ctx, const QString& tabella)
{
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // The catalogue pads its names with blanks, and without TRIM the later contains() tests would
    // fail. It also holds ordinary names in upper case, so the table must be passed that way; an
    // unknown table gives an empty list.
    q.setSql(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T"));
    q.setParam(QStringLiteral("T"), tabella);
    q.open();
    QStringList c;
    for (; !q.eof(); q.next()) c << q.field(0)->asString();
    return c;
}

// The characters a text column holds, by column; other columns are absent.
std::map<QString, int> lunghezzeTesti(TTabXForm* ctx, const QString& tabella)
{
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // A column's length is stored with its domain in RDB$FIELDS, reached through RDB$FIELD_SOURCE.
    // The character length is read rather than the byte length because erroreValore compares it
    // with the size of a QString.
    q.setSql(QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF "
                            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                            "WHERE RF.RDB$RELATION_NAME = :T AND F.RDB$FIELD_TYPE IN (14, 37)"));
    q.setParam(QStringLiteral("T"), tabella);
    q.open();
    std::map<QString, int> l;
    for (; !q.eof(); q.next()) l[q.field(0)->asString()] = q.field(1)->asInteger();
    return l;
}

// What is wrong with a typed value for its column, empty when nothing.
QString erroreValore(const QString& etichetta, const QString& tipo, const QString& testo, int lunghezza)
{
    // Empty is accepted for any type, since it will be bound as NULL.
    if (testo.isEmpty()) return QString();
    // A length of 0 means no limit is known, as for columns that are not text. With a length of
    // 10, ten characters pass and eleven are refused.
    if (lunghezza > 0 && testo.size() > lunghezza)
        return QStringLiteral("Il valore di \"%1\" è troppo lungo: al massimo %2 caratteri.").arg(etichetta).arg(lunghezza);
    if (tipo == QLatin1String("DATE") && !QDate::fromString(testo, QStringLiteral("dd/MM/yyyy")).isValid())
        return QStringLiteral("Il valore di \"%1\" non è una data valida (gg/mm/aaaa).").arg(etichetta);
    // The type words are those of nomeTipo. A column that was not in the copy has an empty type
    // and so gets just the length check.
    static const QStringList numerici = {"SMALLINT", "INTEGER", "BIGINT", "FLOAT", "DOUBLE", "NUMERIC"};
    if (numerici.contains(tipo) && !plat::Decimal::fromText(testo))
        return QStringLiteral("Il valore di \"%1\" non è un numero valido.").arg(etichetta);
    return QString();
}

bool esisteGeneratore(TTabXForm* ctx, const QString& nome)
{
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :G"));
    q.setParam(QStringLiteral("G"), nome);
    q.open();
    // COUNT(*) returns one row even when nothing matches, so the field can be read without testing
    // eof().
    return q.field(0)->asInteger() > 0;
}

// Draws a new key by moving the generator on by one. Generators work outside transactions: a value
// drawn for a paste that is then rolled back is not given back, and gaps in the keys are normal.
qint64 prossimoValore(TTabXForm* ctx, const QString& generatore)
{
    richiediNome(generatore);
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // The generator is an identifier in GEN_ID and cannot be a parameter, which is why its name
    // was checked above. RDB$DATABASE has a single row, so the generator moves once per call.
    q.setSql(QStringLiteral("SELECT GEN_ID(") + generatore + QStringLiteral(", 1) FROM RDB$DATABASE"));
    q.open();
    return q.field(0)->asInt64();
}

// ---------------------------------------------------------------- copy

void completaCopia(TTabXForm* ctx, TXMLCopiaType copia)
{
    // The XML objects act as handles on one document: what is written below through campi, righe
    // or colonne ends up in copia.XML() at the end, although copia itself is passed by value.
    const QString master = copia.TabellaMaster().toUpper();
    richiediNome(master);
    TXMLChiavePrimariaType chiave = copia.ChiavePrimaria();
    // Without a key there would be no condition to pick the row by, so the request is dropped and
    // the clipboard is left alone.
    if (chiave.Count() == 0) return;
    QStringList condizioni;
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    for (int i = 0; i < chiave.Count(); ++i) {
        const QString nome = chiave.Get(i).Nome().toUpper();
        richiediNome(nome);
        // Parameters are numbered by position, so a key of columns A and B gives "A = :K0 AND B =
        // :K1". The loop after setSql() binds them by the same index.
        condizioni << nome + QStringLiteral(" = :K%1").arg(i);
    }
    q.setSql(QStringLiteral("SELECT * FROM ") + master + QStringLiteral(" WHERE ") + condizioni.join(QStringLiteral(" AND ")));
    for (int i = 0; i < chiave.Count(); ++i) {
        const QString v = chiave.Get(i).Valore();
        if (v.isEmpty()) return;  // no current row: nothing to copy
        q.setParam(QStringLiteral("K%1").arg(i), v);
    }
    q.open();
    if (q.eof()) return;  // the key names no row: the clipboard stays as it was

    // Keeps the values with their database types, under upper case names, so that the links to the
    // detail tables are bound as they were read and not from the formatted text.
    std::map<QString, QVariant> valoriMaster;
    TXMLCampiMasterType campi = copia.CampiMaster();
    // Columns already listed in the request are dropped, so the copy holds the row's columns once
    // each.
    campi.Clear();
    for (int i = 0; i < q.fieldCount(); ++i) {
        plat::Field& f = *q.field(i);
        TXMLCampoMasterType c = campi.Add();
        c.SetNome(f.fieldName());
        c.SetTipo(nomeTipo(f.dataType()));
        valoriMaster[f.fieldName().toUpper()] = f.value();
        // A null column is still listed with its name and type; the missing value is what makes
        // the paste bind NULL for it.
        if (!f.isNull()) c.SetValore(testoValore(f));
    }
    // Reads the types from the open query, so it has to come before close().
    for (int i = 0; i < chiave.Count(); ++i) chiave.Get(i).SetTipo(nomeTipo(q.fieldByName(chiave.Get(i).Nome()).dataType()));
    q.close();

    TXMLTabelleDettagliType tabelle = copia.TabelleDettagli();
    for (TXMLTabellaDettagliType tab : tabelle.Elenco()) {
        const QString nome = tab.Nome().toUpper();
        richiediNome(nome);
        TXMLCampiCollegamentoType coll = tab.CampiCollegamento();
        QStringList cond;
        std::vector<std::pair<QString, QVariant>> parametri;
        const std::vector<TXMLCampoCollegamentoType> legami = coll.Elenco();
        for (int l = 0; l < int(legami.size()); ++l) {
            const QString m = legami[size_t(l)].TabMaster().toUpper(), d = legami[size_t(l)].TabDettagli().toUpper();
            richiediNome(m);
            richiediNome(d);
            // A link to a column the master row does not have counts as null. Testing count()
            // first avoids adding that column to the map.
            QVariant v = valoriMaster.count(m) ? valoriMaster[m] : QVariant();
            if (v.isNull()) v = collegamentoVuoto(nome, d);
            const QString p = QStringLiteral("L%1").arg(l);
            cond << condizione(d, v, p);
            // Only values present are bound, matching the conditions without placeholder that
            // condizione builds for nulls.
            if (!v.isNull()) parametri.emplace_back(p, v);
        }
        plat::Query r(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // With no links there is no WHERE and the rows of the whole table are taken.
        r.setSql(QStringLiteral("SELECT * FROM ") + nome +
                 (cond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "))));
        for (const auto& [p, v] : parametri) r.setParam(p, v);
        r.open();
        TXMLCampiDettagliTypeList righe = tab.CampiDettagli();
        righe.Clear();
        // Rows are numbered from 1, in the order the query returns them.
        for (int n = 1; !r.eof(); r.next(), ++n) {
            TXMLCampiDettagliType riga = righe.Add();
            riga.SetRiga(n);
            TXMLCampoDettagliTypeList colonne = riga.CampoDettagli();
            for (int i = 0; i < r.fieldCount(); ++i) {
                plat::Field& f = *r.field(i);
                TXMLCampoDettagliType c = colonne.Add();
                c.SetNome(f.fieldName());
                c.SetTipo(nomeTipo(f.dataType()));
                if (!f.isNull()) c.SetValore(testoValore(f));
            }
        }
    }
    // Done last, so an exception in any of the queries above leaves the previous clipboard text in
    // place.
    plat::setClipboardText(copia.XML());
}

// ---------------------------------------------------------------- paste

// The columns the paste presents: one field each, proposing the copied
// value, the constant or today's date.
class TIncollaRecordForm : public plat::Dialog {
public:
    // One presented column. The text in valore goes both ways: the proposal on entry, what the
    // user typed after Ok. The edit belongs to the dialog and the pointer is of use only while the
    // dialog exists.
    struct Voce {
        QString campo, etichetta, valore;
        QLineEdit* edit = nullptr;
    };

    // Over the window the user pasted from.
    TIncollaRecordForm(const QString& tabella, std::vector<Voce>& voci)
        : plat::Dialog(QApplication::activeWindow()), voci_(voci)
    {
        setObjectName(QStringLiteral("IncollaRecordForm"));
        setCaption(QStringLiteral("Incolla da ritaglio - ") + tabella);
        auto* radice = new QVBoxLayout(this);
        radice->addWidget(new QLabel(QStringLiteral("Valori del nuovo record:"), this));
        auto* form = new QFormLayout;
        radice->addLayout(form);
        // Iterates by reference because the edit pointers must be stored in the caller's vector,
        // where Verifica uses them to move the focus.
        for (Voce& v : voci_) {
            v.edit = new QLineEdit(v.valore, this);
            v.edit->setObjectName(QStringLiteral("Edit") + v.campo);
            form->addRow(v.etichetta, v.edit);
        }
        auto* pulsanti = new QDialogButtonBox(this);
        ButtonOk = pulsanti->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
        ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
        ButtonOk->setDefault(true);
        ButtonAnnulla = pulsanti->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
        ButtonAnnulla->setObjectName(QStringLiteral("ButtonAnnulla"));
        radice->addWidget(pulsanti);
        // Confirming runs database queries through Verifica, and exceptions must not travel
        // through Qt's event handling, so the click goes through the guard.
        connect(ButtonOk, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { conferma(); }, this); });
        connect(ButtonAnnulla, &QPushButton::clicked, this, [this] { reject(); });
    }

    // Checks the typed values before the dialog closes; false keeps it open.
    std::function<bool()> Verifica;
    QPushButton *ButtonOk, *ButtonAnnulla;

private:
    // Copies the typed texts back before calling Verifica, which looks at the vector and not at
    // the edits. Trimming turns a field of blanks into an empty one, that is NULL. After a refusal
    // the dialog stays open with the texts as typed.
    void conferma()
    {
        for (Voce& v : voci_) v.valore = v.edit->text().trimmed();
        if (Verifica && !Verifica()) return;
        accept();
    }
    // A reference to the vector of incollaRecord, which must outlive the dialog; through it the
    // lambdas there see the typed values.
    std::vector<Voce>& voci_;
};

// The first column with that name wins, whatever its case. A column missing from the copy gives an
// empty text, and presente, when asked for, is what tells it from one that is there but empty.
QString valoreCopiato(TXMLCopiaType& copia, const QString& campo, QString* tipo = nullptr, bool* presente = nullptr)
{
    TXMLCampiMasterType campi = copia.CampiMaster();
    for (TXMLCampoMasterType c : campi.Elenco()) {
        if (c.Nome().compare(campo, Qt::CaseInsensitive) == 0) {
            if (tipo) *tipo = c.Tipo();
            if (presente) *presente = c.HaValore();
            return c.Valore();
        }
    }
    if (presente) *presente = false;
    return QString();
}

// Pastes in three phases: build the master row from the copy and the rules, settle the presented
// and unique columns with the user, then insert master and detail rows in one transaction. Nothing
// is written to the tables before the last phase, so the returns on the way need no cleanup.
void incollaRecord(TTabXForm* ctx, TXMLIncollaType richiesta, TXMLCopiaType copia)
{
    const QString tabella = richiesta.TabellaMasterI().toUpper();
    const QString generatore = richiesta.GeneratoreI().toUpper();
    richiediNome(tabella);
    richiediNome(generatore);
    // The clipboard can hold anything, so three things are required: a readable copy, of the same
    // table as the request, with its list of columns filled in.
    if (copia.IsNull() || copia.TabellaMaster().compare(tabella, Qt::CaseInsensitive) != 0 ||
        copia.Element().firstChildElement(QStringLiteral("CampiMaster")).isNull()) {
        plat::messageDlg(QStringLiteral("Il ritaglio non contiene la copia di un record di %1: copiare prima il record da "
                                        "incollare.")
                             .arg(tabella),
                         plat::MsgType::Warning, plat::mbOK);
        return;
    }

    // The master row's values: the copied ones, then the fixed columns of
    // the copy, then the rules of the request.
    std::map<QString, QVariant> valori;
    // The copied type of each column, needed to convert texts that arrive without one: fixed
    // columns, rules and typed values. A column not in the copy gets an empty type here, and
    // valoreDaTesto then leaves its text unconverted.
    std::map<QString, QString> tipi;
    TXMLCampiMasterType campi = copia.CampiMaster();
    for (TXMLCampoMasterType c : campi.Elenco()) {
        const QString n = c.Nome().toUpper();
        richiediNome(n);
        tipi[n] = c.Tipo();
        valori[n] = c.HaValore() ? valoreDaTesto(c.Tipo(), c.Valore()) : QVariant();
    }
    TXMLCampiFissiMType fissi = copia.CampiFissiM();
    for (const auto& fisso : fissi.Elenco()) {
        const QString n = fisso.Nome().toUpper();
        richiediNome(n);
        valori[n] = valoreDaTesto(tipi[n], fisso.Valore());
    }

    std::vector<TIncollaRecordForm::Voce> voci;
    TXMLCampiPersIType pers = richiesta.CampiPersI();
    // Taken once, so all the columns of one paste get the same day even around midnight.
    const QDate oggi = QDate::currentDate();
    for (TXMLCampoPersIType p : pers.Elenco()) {
        const QString campo = p.CampoI().toUpper();
        richiediNome(campo);
        const QString regola = p.RiportoI();
        QString valore;
        // The numbers skip the prefix: "Costante=" has 9 characters and "CostantInvisibile=" 18,
        // so "Costante=5" gives "5". An unrecognised rule leaves the text empty, which replaces
        // the copied value with NULL.
        if (regola == QLatin1String("RiportaUguale")) valore = valoreCopiato(copia, campo);
        else if (regola.startsWith(QLatin1String("Costante="))) valore = regola.mid(9);
        else if (regola.startsWith(QLatin1String("CostantInvisibile="))) valore = regola.mid(18);
        else if (regola == QLatin1String("DataDiOggi")) valore = oggi.toString(QStringLiteral("dd/MM/yyyy"));
        // An invisible constant is not shown even if the request marks the column as presented.
        // Columns not shown go straight into valori, over the copied and fixed values; the shown
        // ones wait in voci until the dialog closes.
        if (p.Presentato() && !regola.startsWith(QLatin1String("CostantInvisibile=")))
            voci.push_back({campo, p.EtichettaI(), valore});
        else
            valori[campo] = valoreDaTesto(tipi[campo], valore);
    }

    QStringList univoci;
    TXMLCampiUnivociType u = richiesta.CampiUnivoci();
    for (const auto& campoUnivoco : u.Elenco()) {
        const QString n = campoUnivoco.Testo().trimmed().toUpper();
        richiediNome(n);
        univoci << n;
    }

    // The value a column would be inserted with at this moment. The presented columns come first,
    // because what the user types reaches valori only after the dialog has been accepted.
    auto valoreFinale = [&](const QString& campo) {
        for (const auto& v : voci)
            if (v.campo == campo) return valoreDaTesto(tipi[campo], v.valore);
        return valori.count(campo) ? valori[campo] : QVariant();
    };
    // The columns are checked as one combination, not one by one: for A = 7 and B empty the query
    // asks "A = :U0 AND B IS NULL", and a row equal in A alone does not count. A request without
    // unique columns skips the query.
    auto giaUsati = [&]() {
        if (univoci.isEmpty()) return false;
        QStringList cond;
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        std::vector<std::pair<QString, QVariant>> par;
        for (int i = 0; i < univoci.size(); ++i) {
            const QVariant v = valoreFinale(univoci[i]);
            cond << condizione(univoci[i], v, QStringLiteral("U%1").arg(i));
            if (!v.isNull()) par.emplace_back(QStringLiteral("U%1").arg(i), v);
        }
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM ") + tabella + QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND ")));
        for (const auto& [p, v] : par) q.setParam(p, v);
        q.open();
        return q.field(0)->asInteger() > 0;
    };

    if (!voci.empty()) {
        TIncollaRecordForm f(tabella, voci);
        // Read once here, so that each press of Ok does not repeat the catalogue query.
        const std::map<QString, int> lunghezze = lunghezzeTesti(ctx, tabella);
        f.Verifica = [&] {
            for (const auto& v : voci) {
                const auto l = lunghezze.find(v.campo);
                // A column without a known length passes 0, which erroreValore takes as no limit.
                const QString e = erroreValore(v.etichetta, tipi[v.campo], v.valore, l == lunghezze.end() ? 0 : l->second);
                if (!e.isEmpty()) {
                    plat::messageDlg(e, plat::MsgType::Warning, plat::mbOK);
                    if (v.edit) v.edit->setFocus();
                    return false;
                }
            }
            // Comes after the checks on the single fields, so that the query is not run with a
            // text those checks refuse.
            if (!giaUsati()) return true;
            QStringList coppie;
            for (const QString& c : univoci) coppie << QStringLiteral("%1 \"%2\"").arg(c, valoreFinale(c).toString());
            plat::messageDlg(QStringLiteral("Esiste già un record con %1: indicare valori diversi.").arg(coppie.join(QStringLiteral(", "))),
                             plat::MsgType::Warning, plat::mbOK);
            return false;
        };
        // Cancelling ends here, before any generator is moved.
        if (!f.exec()) return;
        // From here on the typed values are part of the master row, so the links of the detail
        // rows see them too.
        for (const auto& v : voci) valori[v.campo] = valoreDaTesto(tipi[v.campo], v.valore);
    } else if (giaUsati()) {
        // With no column presented there is nothing the user could change, so a duplicate ends the
        // paste instead of keeping a dialog open.
        plat::messageDlg(QStringLiteral("Esiste già un record con gli stessi valori: impossibile incollare."),
                         plat::MsgType::Warning, plat::mbOK);
        return;
    }

    plat::Transaction& tr = ctx->IBTransaction1;
    try {
        tr.startIfNeeded();
        // The new key replaces the copied ID, and also one set by a rule. It must be in valori
        // before the links are worked out: if the copy had ID 12 and the generator gives 40,
        // detail rows linked to ID are written with 40.
        const qint64 id = prossimoValore(ctx, generatore);
        valori[QStringLiteral("ID")] = id;
        const QStringList colonne = colonneTabella(ctx, tabella);
        // Inserts one row, keeping the columns the table has. The counter k moves only for those,
        // so names and placeholders stay paired: with A, B and ID in the row and no B in the
        // table, the statement lists (A, ID) and (:P0, :P1).
        auto inserisci = [&](const QString& t, const std::map<QString, QVariant>& riga, const QStringList& esistenti) {
            QStringList nomi, segnaposti;
            plat::Statement st(&ctx->IBDatabase1, &tr);
            int k = 0;
            std::vector<std::pair<QString, QVariant>> par;
            for (const auto& [n, v] : riga) {
                if (!esistenti.contains(n)) continue;  // a column this archive does not have
                nomi << n;
                segnaposti << QStringLiteral(":P%1").arg(k);
                par.emplace_back(QStringLiteral("P%1").arg(k++), v);
            }
            st.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t, nomi.join(QStringLiteral(", ")), segnaposti.join(QStringLiteral(", "))));
            for (const auto& [p, v] : par) st.setParam(p, v);
            st.execute();
        };
        // The master goes in first, because the detail rows carry its key.
        inserisci(tabella, valori, colonne);

        TXMLTabelleDettagliType tabelle = copia.TabelleDettagli();
        for (TXMLTabellaDettagliType tab : tabelle.Elenco()) {
            const QString nome = tab.Nome().toUpper();
            richiediNome(nome);
            const QStringList esistenti = colonneTabella(ctx, nome);
            std::map<QString, QVariant> collegati;
            TXMLCampiCollegamentoType coll = tab.CampiCollegamento();
            for (const auto& legame : coll.Elenco()) {
                const QString m = legame.TabMaster().toUpper(), d = legame.TabDettagli().toUpper();
                richiediNome(m);
                richiediNome(d);
                // Taken from the final master row and not from the copied one, so that the new ID
                // and the values changed by rules or by the user reach the detail rows.
                QVariant v = valori.count(m) ? valori[m] : QVariant();
                if (v.isNull()) v = collegamentoVuoto(nome, d);
                collegati[d] = v;
            }
            // Related rows with a key of their own from a generator take new
            // keys, so that a paste into the same archive never collides.
            const QString generatoreRighe = QStringLiteral("ID") + nome + QStringLiteral("COUNTER");
            // For a table RIGHE the generator looked for is IDRIGHECOUNTER. If ID is itself a link
            // column it must keep the master's value; without an ID column or a generator the
            // copied values stay. The catalogue query comes last, so it runs only when the other
            // two conditions hold.
            const bool nuovaChiave = !collegati.count(QStringLiteral("ID")) && esistenti.contains(QStringLiteral("ID")) &&
                                     esisteGeneratore(ctx, generatoreRighe);
            TXMLCampiFissiType fissiRighe = tab.CampiFissi();
            TXMLCampiDettagliTypeList righe = tab.CampiDettagli();
            const auto fissiDiRiga = fissiRighe.Elenco();
            for (const auto& rigaCopiata : righe.Elenco()) {
                std::map<QString, QVariant> riga;
                std::map<QString, QString> tipiRiga;
                TXMLCampoDettagliTypeList cc = rigaCopiata.CampoDettagli();
                for (TXMLCampoDettagliType c : cc.Elenco()) {
                    const QString n = c.Nome().toUpper();
                    richiediNome(n);
                    tipiRiga[n] = c.Tipo();
                    riga[n] = c.HaValore() ? valoreDaTesto(c.Tipo(), c.Valore()) : QVariant();
                }
                // Later steps overwrite earlier ones: copied values, then links to the new master,
                // then fixed columns, then the new key. Applied in another order, the copied link
                // would attach the row to the old master.
                for (const auto& [d, v] : collegati) riga[d] = v;
                for (const auto& fisso : fissiDiRiga) {
                    const QString n = fisso.Nome().toUpper();
                    richiediNome(n);
                    riga[n] = valoreDaTesto(tipiRiga[n], fisso.Valore());
                }
                // Drawn inside the loop, so that each row gets a key of its own.
                if (nuovaChiave) riga[QStringLiteral("ID")] = prossimoValore(ctx, generatoreRighe);
                inserisci(nome, riga, esistenti);
            }
        }
        // The single commit covers the master and all its detail rows: either the whole record
        // appears or none of it.
        tr.commit();
    } catch (const std::exception& e) {
        // A rollback that fails as well must not hide the first error, which is the one shown to
        // the user.
        try { tr.rollback(); } catch (...) {}
        plat::messageDlg(QStringLiteral("Impossibile incollare il record:\n") + QString::fromUtf8(e.what()),
                         plat::MsgType::Error, plat::mbOK);
    }
}

} // namespace

// Takes the request as UTF-8, with a null pointer read as an empty text. A request that holds no
// copy is ignored without a message. Exceptions are stopped here, since callers across the C
// interface cannot be expected to handle them.
ESPORTA void CopiaE(int32_t utente, const char* richiesta)
{
    try {
        plat::setLibraryFormats();
        TXMLCopiaType copia = GetCopia(QString::fromUtf8(richiesta ? richiesta : ""));
        if (copia.IsNull()) return;
        auto ctx = contesto(utente);
        completaCopia(ctx.get(), copia);
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Copia non riuscita:\n") + QString::fromUtf8(e.what()), plat::MsgType::Error, plat::mbOK);
    } catch (...) {
    }
}

// The request says where and by which rules to paste, the clipboard supplies the record. The
// clipboard is read at this point and checked by incollaRecord, which shows its own message if it
// does not fit.
ESPORTA void IncollaE(int32_t utente, const char* richiesta)
{
    try {
        plat::setLibraryFormats();
        TXMLIncollaType r = GetIncolla(QString::fromUtf8(richiesta ? richiesta : ""));
        if (r.IsNull()) return;
        auto ctx = contesto(utente);
        incollaRecord(ctx.get(), r, GetCopia(plat::clipboardText()));
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Incolla non riuscito:\n") + QString::fromUtf8(e.what()), plat::MsgType::Error,
                         plat::mbOK);
    } catch (...) {
    }
}

namespace {

// A copied invoice as the copy of a customer order: the header and its rows
// go to the order's tables (columns the order lacks are left out by the
// paste), and the order starts not evaded, not committed, not printed.
TXMLCopiaType ordineDaFattura(TXMLCopiaType fattura)
{
    // Makes the copy pass the table check in incollaRecord, which compares this name with the one
    // in the request; the request therefore has to name ORDC as well.
    fattura.SetTabellaMaster(QStringLiteral("ORDC"));
    TXMLCampiFissiMType fissi = fattura.CampiFissiM();
    // The fixed columns of the invoice copy are replaced by these three. As incollaRecord applies
    // fixed columns after the copied ones, the "0" wins over the state the invoice had.
    fissi.Clear();
    for (const char* c : {"FATTURATO", "SCARICATO", "STAMPATO"}) {
        TXMLCampoFissoMType f = fissi.Add();
        f.SetNome(QString::fromLatin1(c));
        f.SetValore(QStringLiteral("0"));
    }
    TXMLTabelleDettagliType tabelle = fattura.TabelleDettagli();
    for (TXMLTabellaDettagliType tab : tabelle.Elenco()) {
        // Only RIGHE becomes order rows; other detail tables in the copy keep their names and
        // links.
        if (tab.Nome().compare(QStringLiteral("RIGHE"), Qt::CaseInsensitive) != 0) continue;
        tab.SetNome(QStringLiteral("RIGHEORDC"));
        TXMLCampiCollegamentoType coll = tab.CampiCollegamento();
        // Just the detail side of the link is renamed. The master side is unchanged, so the paste
        // fills CODICEDOCUMENTO from the same master column, with its new value.
        for (TXMLCampoCollegamentoType legame : coll.Elenco())
            if (legame.TabDettagli().compare(QStringLiteral("CODICEFATTURA"), Qt::CaseInsensitive) == 0)
                legame.SetTabDettagli(QStringLiteral("CODICEDOCUMENTO"));
        // The invoice rows' movement links do not belong to an order.
        tab.CampiFissi().Clear();
        // An invoice row keeps its quantity under QUANTITA, an order row
        // under QUANTITAINCIFRE.
        TXMLCampiDettagliTypeList righe = tab.CampiDettagli();
        // Each row is searched before anything is renamed: a row with QUANTITA alone gets it
        // renamed, one that already has QUANTITAINCIFRE is left as it is. Renaming there would
        // give two columns of the same name, and the paste would keep the later one.
        for (const auto& riga : righe.Elenco()) {
            TXMLCampoDettagliTypeList colonne = riga.CampoDettagli();
            bool inCifre = false;
            for (TXMLCampoDettagliType c : colonne.Elenco())
                inCifre = inCifre || c.Nome().compare(QStringLiteral("QUANTITAINCIFRE"), Qt::CaseInsensitive) == 0;
            if (inCifre) continue;
            for (TXMLCampoDettagliType c : colonne.Elenco())
                if (c.Nome().compare(QStringLiteral("QUANTITA"), Qt::CaseInsensitive) == 0)
                    c.SetNome(QStringLiteral("QUANTITAINCIFRE"));
        }
    }
    // The changes were made in the parsed document; the clipboard still holds the invoice, which
    // can be pasted again.
    return fattura;
}

} // namespace

// Like IncollaE, but it starts from a copied invoice and turns it into an order before handing it
// to the same incollaRecord.
ESPORTA void IncollaFtE(int32_t utente, const char* richiesta)
{
    try {
        plat::setLibraryFormats();
        TXMLIncollaType r = GetIncolla(QString::fromUtf8(richiesta ? richiesta : ""));
        if (r.IsNull()) return;
        TXMLCopiaType copia = GetCopia(plat::clipboardText());
        // The check for FATTURE has to come before ordineDaFattura, which overwrites the table
        // name; after that incollaRecord could no longer tell an invoice from a copy of another
        // table.
        if (copia.IsNull() || copia.TabellaMaster().compare(QStringLiteral("FATTURE"), Qt::CaseInsensitive) != 0 ||
            copia.Element().firstChildElement(QStringLiteral("CampiMaster")).isNull()) {
            // A text of its own: the message may outlive the library.
            plat::messageDlg(QString::fromUtf8("Il ritaglio non contiene la copia di una fattura: copiare prima la "
                                               "fattura da cui creare l'ordine."),
                             plat::MsgType::Warning, plat::mbOK);
            return;
        }
        // The archive is connected only once the clipboard has been accepted, so a wrong clipboard
        // costs no connection.
        auto ctx = contesto(utente);
        incollaRecord(ctx.get(), r, ordineDaFattura(copia));
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Incolla non riuscito:\n") + QString::fromUtf8(e.what()), plat::MsgType::Error,
                         plat::mbOK);
    } catch (...) {
    }
}
