/*
 * Holds a document's rows in an in-memory table, from load through editing to save, together with
 * their totals. Prepara builds the table from the columns the archive has and must come first;
 * Carica fills it, the editing methods change it, and Memorizza replaces the stored rows with it.
 * Flags in the shared editor state decide which insertions and deletions the table accepts.
 * Amounts shown with VAT are kept beside their stored values, by row bookmark, so untouched rows
 * go back unaltered. TTabellaTesto logs row changes, from which the taxable total is brought up to
 * date, mostly without a full recount.
 */
#include "documents/core/rows/RigheDocumento.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <utility>

#include "documents/core/lert/DMLert.h"
#include "framework/db/LetturaSenzaAvvio.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Schema.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/data/FreeLater.h"
#include "platform/data/ValoreNullo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

// Wraps one of the module's amount rules as a plain function of price, quantity and three
// discounts. Without a module the function is empty, and an empty ImportoRiga makes
// CalcolaImportoRiga use price times quantity. The module is captured as a pointer, so it has to
// outlive the function.
TFunzioneImportoRiga ImportoRigaDelModulo(TDataModuleLert* modulo,
                                          long double (TDataModuleLert::*regola)(long double, long double, long double,
                                                                                 long double, long double))
{
    if (!modulo) return {};
    return [modulo, regola](long double p, long double q, long double s1, long double s2, long double s3) {
        return (modulo->*regola)(p, q, s1, s2, s3);
    };
}

// The row amount before rounding. A value that is not finite does not reach the result: an
// overflowing product becomes 0, a bad first discount becomes 0, and a later discount that spoils
// the combination is skipped, leaving the one reached so far. With price 10, quantity 3 and a
// combined discount of 10 the answer is 30 - 30 * 10 / 100 = 27.
long double ImportoRigaOrdineNonArrotondato(long double prezzo, long double quantita, long double s1, long double s2,
                                            long double s3)
{
    long double totale = prezzo * quantita;
    if (!std::isfinite(totale)) totale = 0;
    long double sconto = std::isfinite(s1) ? s1 : 0.0L;
    for (long double s : {s2, s3}) {
        const long double d = ScontoComposto(sconto, s);
        if (std::isfinite(d)) sconto = d;
    }
    const long double netto = totale - totale * sconto / 100.0L;
    return std::isfinite(netto) ? netto : 0.0L;
}

namespace {

// Table and column names are joined into the SQL text, where no parameter can stand for them, so a
// name that is not a plain identifier raises DbError. The argument is handed back so that the call
// can sit inside the text being joined.
const QString& nome(const QString& n)
{
    if (!isPlainIdentifier(n)) throw plat::DbError(QStringLiteral("Nome non valido: %1").arg(n));
    return n;
}

// The document's key as the rows table's link column takes it.
QVariant chiave(const QString& id)
{
    // The text 42, with or without blanks around it, becomes the number 42; text that is no whole
    // number, the empty one included, is passed on unchanged.
    bool ok = false;
    const qint64 n = id.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(id);
}

// Raises a flag of the editor for the length of a step, clearing it at the end.
struct Alzato {
    // The end sets false, not the value found, so two of these on one flag must not be nested: the
    // inner one would lower it for the outer.
    explicit Alzato(bool& f) : flag(f) { flag = true; }
    ~Alzato() { flag = false; }
    bool& flag;
};

double numeroDi(plat::Dataset& d, const QString& colonna)
{
    plat::Field* f = d.findField(colonna);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// A value empty or blank. A number or a flag that is there is never blank
// (written out, it has its digits) and a date is blank when it is no date:
// no text is written for them (a row holds three numbers among the values
// every row is looked at by); other values as their text.
bool vuoto(const QVariant& v)
{
    if (plat::ValoreNullo(v)) return true;
    switch (plat::TipoValore(v)) {
    case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(v.constData());
        return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.isSpace(); });
    }
    // Zero is a value: a row whose only content is a quantity of 0 has data.
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Bool:
        return false;
    case QMetaType::QDate: return !static_cast<const QDate*>(v.constData())->isValid();
    default: return v.toString().trimmed().isEmpty();
    }
}

// A value's text as QVariant::toString gives it, empty for none; a text
// is handed on as it is held (shared, not converted).
QString testoDi(const QVariant& v)
{
    if (plat::ValoreNullo(v)) return QString();
    if (plat::TipoValore(v) == QMetaType::QString) return *static_cast<const QString*>(v.constData());
    return v.toString();
}

// The in-memory rows' values as rowValue gives them, read in place while
// the table is browsed (no edit buffer and no row being inserted stand
// among the stored rows): the rows a load or a save leaves are read
// without a copy of each value. A value is good until the next one read.
class TLettoreRighe {
public:
    // Whether to read in place is decided once, here, so the table must not enter edit mode or
    // change its rows while a reader is in use.
    explicit TLettoreRighe(const TTabellaTesto& t) : t_(t), inPosto_(t.state() == plat::Dataset::Browse) {}
    const QVariant& operator()(int riga, int i)
    {
        if (inPosto_) {
            if (riga != letta_) {
                valori_ = &t_.RigaMemorizzata(riga);
                letta_ = riga;
            }
            return (*valori_)[size_t(i)];
        }
        // The next read overwrites this copy, and with it what an earlier returned reference
        // shows.
        copia_ = t_.rowValue(riga, i);
        return copia_;
    }
    plat::Dataset::Bookmark Segno(int riga) const { return inPosto_ ? t_.SegnoMemorizzato(riga) : t_.SegnoRiga(riga); }

private:
    const TTabellaTesto& t_;
    const bool inPosto_;
    int letta_ = -1;
    const plat::Dataset::Row* valori_ = nullptr;
    QVariant copia_;
};

// The file of a failed statement of its own: the engine's message, the
// statement, then its values as comments; readable by the user alone.
void scriviFileErrore(const QString& cartella, const QString& file, const QString& messaggio, const QString& sql,
                      const ParametriSql& parametri)
{
    QFile f(QDir(cartella.isEmpty() ? CartellaErroreSql() : cartella).filePath(file));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QTextStream out(&f);
    // Line breaks in the message are flattened so that it takes exactly the first line and the
    // statement starts on the second.
    out << QString(messaggio).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\n' << sql << '\n';
    for (const auto& [nome, v] : parametri) {
        const QString testo = v.isNull()                        ? QStringLiteral("NULL")
                              : v.typeId() == QMetaType::QDate  ? plat::dateToStr(v.toDate())
                              : v.typeId() == QMetaType::Double ? plat::floatToStr(v.toDouble())
                                                                : v.toString();
        out << "-- :" << nome << " = " << testo << '\n';
    }
}

} // namespace

TRigheDocumento::TRigheDocumento(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato,
                                 TImpostazioniRighe impostazioni)
    : db_(db), tr_(tr), stato_(stato), imp_(std::move(impostazioni))
{
    installaInvarianti();
}

// The handlers capture this object, and the table, a member, is destroyed after this body has run;
// cleared here, they cannot be called on members already gone.
TRigheDocumento::~TRigheDocumento()
{
    TableTesto.beforeInsert = nullptr;
    TableTesto.beforeDelete = nullptr;
    TableTesto.afterEdit = nullptr;
    TableTesto.afterInsert = nullptr;
}

// Puts the table's rules in its own events, so they hold for the grid as well as for the methods
// here. An insertion passes only while CaricamentoRighe is up and a deletion only while
// EliminazioneRigaInCorso is up; otherwise Abort stops it. NuovaRiga, InserimentoRiga and the load
// raise the first, EliminaRigaCorrente and togliRighe the second.
void TRigheDocumento::installaInvarianti()
{
    TableTesto.beforeInsert = [this](plat::Dataset&) {
        if (!stato_.CaricamentoRighe) throw plat::Abort{};
    };
    TableTesto.beforeDelete = [this](plat::Dataset&) {
        if (!stato_.EliminazioneRigaInCorso) throw plat::Abort{};
        if (PrimaDiEliminare) PrimaDiEliminare();
    };
    // The amount the shown total holds for the row being edited: the
    // stored one, none for a new row (CalcolaImportoRiga).
    TableTesto.afterEdit = [this](plat::Dataset&) {
        // An edit marks the rows as changed even when it comes from renumbering, which is why
        // togliRighe puts the flag back afterwards.
        stato_.RigheModificate = true;
        importoContato_ = numeroDi(TableTesto, imp_.ColonnaImporto);
        prezzoRiga_.reset();
    };
    TableTesto.afterInsert = [this](plat::Dataset&) {
        importoContato_ = 0.0;
        prezzoRiga_.reset();
    };
}

// Builds the table's fields from the archive's own definitions: the SELECT is prepared for its
// column types and not executed. Configured columns the archive lacks are skipped, so later code
// has to cope with an index of -1. Fields 0 to colonneArchivio_ - 1 are stored columns, and the
// shown-only ones come after; loading and saving rely on that split.
void TRigheDocumento::Prepara()
{
    letture_.clear();
    TableTesto.close();
    TableTesto.clearFields();
    tr_.startIfNeeded();
    plat::Statement st(&db_, &tr_);
    st.setSql(QStringLiteral("SELECT * FROM ") + nome(imp_.TabellaRighe));
    st.prepare();
    for (const TColonnaRiga& c : imp_.Colonne) {
        const int i = st.fieldIndex(c.Nome);
        if (i < 0) continue;
        const plat::FieldDef& d = st.fieldDef(i);
        TableTesto.addField(c.Nome, d.type, d.size, d.scale);
    }
    colonneArchivio_ = TableTesto.fieldCount();
    for (const TImpostazioniRighe::TCampoSoloVista& v : imp_.CampiSoloVista)
        if (!TableTesto.findField(v.Nome)) TableTesto.addField(v.Nome, plat::FieldType::Text, v.Larghezza);
    TableTesto.open();
    colonneIvate_.clear();
    caricati_.clear();
    tenuto_.Valido = false;
    for (const TColonnaRiga& c : imp_.Colonne) {
        if (plat::Field* f = TableTesto.findField(c.Nome)) {
            f->readOnly = c.SolaLettura;
            if (!c.Titolo.isEmpty()) f->displayLabel = c.Titolo;
            if (imp_.ImportiIvati && c.Ivato) colonneIvate_.push_back(f->index());
        }
    }
    for (const TImpostazioniRighe::TCampoSoloVista& v : imp_.CampiSoloVista)
        if (plat::Field* f = TableTesto.findField(v.Nome); f && f->index() >= colonneArchivio_) {
            f->readOnly = true;
            if (!v.Titolo.isEmpty()) f->displayLabel = v.Titolo;
        }
    // Memorizza collects a row's shown and stored values in column order, while the load collects
    // them in the order of this list. Sorting makes the two agree, as memorizzatiIntattiDi pairs
    // values with columns by position alone.
    std::sort(colonneIvate_.begin(), colonneIvate_.end());
    // The columns every row is looked at by, found once.
    colonneDati_.clear();
    // The VAT code is not among them: a row holding nothing but a VAT code is a row without data.
    // Columns the table lacks are left out.
    for (const QString* c : {&imp_.ColonnaCodice, &imp_.ColonnaDescrizione, &imp_.ColonnaQuantita, &imp_.ColonnaPrezzo,
                             &imp_.ColonnaImporto, &imp_.ColonnaNote})
        if (const int i = TableTesto.fieldIndex(*c); i >= 0) colonneDati_.push_back(i);
    iImporto_ = TableTesto.fieldIndex(imp_.ColonnaImporto);
    iCodIva_ = TableTesto.fieldIndex(imp_.ColonnaCodIva);
}

QStringList TRigheDocumento::colonneTabella() const
{
    // Shown-only fields are cut off here, which keeps them out of the SELECT of the load and the
    // INSERT of the save.
    return const_cast<TTabellaTesto&>(TableTesto).fieldNames().mid(0, colonneArchivio_);
}

void TRigheDocumento::Svuota()
{
    letture_.clear();
    if (TableTesto.active()) TableTesto.emptyTable();
    FineSvuotamento();
}

// Disables the controls once, however many times it is called before the load: svuotateInSilenzio_
// pairs that single disableControls with the single enableControls in FineSvuotamento. The timer
// fires when control returns to the event loop; if Carica has finished by then, the flag is down
// and the call does nothing. With the table as context object, the timer's call is dropped when
// the table is gone.
void TRigheDocumento::SvuotaPerCaricamento()
{
    letture_.clear();
    if (!TableTesto.active()) return;
    if (!svuotateInSilenzio_) {
        svuotateInSilenzio_ = true;
        TableTesto.disableControls();
        // A load that never came (an error on the way) tells the grid here.
        QTimer::singleShot(0, &TableTesto, [this] { FineSvuotamento(); });
    }
    TableTesto.SvuotaSenzaAttesa();
}

void TRigheDocumento::FineSvuotamento()
{
    // Reading and lowering the flag in one step makes repeated calls harmless: Carica, Svuota and
    // the timer may each call this, and the first one counts.
    if (!std::exchange(svuotateInSilenzio_, false)) return;
    TableTesto.enableControls();
}

TCaricamentoRighe TRigheDocumento::Carica(const QString& id, const QStringList& ordine)
{
    TCaricamentoRighe r;
    // The rows held (or already emptied for this load) go without the grid
    // being told: the rows' arrival resets the grid and the row's controls
    // once. Whatever fails below leaves the table empty and the grid told.
    SvuotaPerCaricamento();
    // Cleared before the load, and again if it fails, so TotaliDopoCaricamento cannot take the
    // previous document's counts for this one's.
    conteggioCaricato_ = {};
    try {
        r = caricaRighe(id, ordine);
    } catch (...) {
        conteggioCaricato_ = {};
        TableTesto.emptyTableUntold();
        FineSvuotamento();
        throw;
    }
    // On the first row before the controls hear of the rows: the grid and
    // the row's controls are told once, of the rows at their first row.
    if (TableTesto.active()) TableTesto.first();
    FineSvuotamento();
    // The rows counted are the table's as the controls heard of them: good
    // until its stored rows change.
    conteggioCaricato_.Versione = TableTesto.Versione;
    conteggioCaricato_.Valido = conteggioCaricato_.Contate.size() == size_t(TableTesto.recordCount());
    return r;
}

// Reads the rows, converts the VAT-inclusive columns, appends everything in one go and then adds
// up the rows that count. The result's amount and quantity cover counted rows alone, while the row
// number and the first positive VAT code look at all of them. Without stored columns it answers
// zeros and reads nothing.
TCaricamentoRighe TRigheDocumento::caricaRighe(const QString& id, const QStringList& ordine)
{
    TCaricamentoRighe r;
    const QStringList colonne = colonneTabella();
    if (colonne.isEmpty()) return r;
    // Prepared once for the rows' life: every document opened reads by it.
    const std::shared_ptr<plat::Statement> lettura = IstruzionePreparata(QStringLiteral("Carica"));
    plat::Statement& st = *lettura;
    plat::Transaction& tl = TransazioneCaricamento();
    tl.startIfNeeded();
    st.setTransaction(&tl);
    QStringList ordinamento;
    for (const QString& c : ordine) ordinamento << nome(c);
    if (ordinamento.isEmpty()) ordinamento << nome(imp_.ColonnaNumero);
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                          nome(imp_.TabellaRighe) + QStringLiteral(" WHERE ") + nome(imp_.ColonnaLegame) +
                          QStringLiteral(" = :ID ORDER BY ") + ordinamento.join(QStringLiteral(", ")),
                      {{QStringLiteral("ID"), chiave(id)}});
    // Rows in the caller's order are numbered afresh, the default order keeps the stored numbers:
    // stored 1, 4, 5 stay as they are by default and become 1, 2, 3, in the order read, when an
    // order is given.
    const int iNumero = ordine.isEmpty() ? -1 : int(colonne.indexOf(imp_.ColonnaNumero));
    const int iImporto = colonne.indexOf(imp_.ColonnaImporto);
    const int iQuantita = colonne.indexOf(imp_.ColonnaQuantita);
    const int iCodIva = colonne.indexOf(imp_.ColonnaCodIva);
    caricati_.clear();
    aliquoteDelCaricamento_ = !colonneIvate_.empty() && imp_.IvatiAllAliquotaRiga;
    if (aliquoteDelCaricamento_) leggiAliquote();

    // The rows are read whole and handed to the in-memory table at once.
    std::vector<plat::Dataset::Row> lette;
    // The stored values of the columns shown VAT-inclusive, row by row.
    std::vector<std::vector<QVariant>> memorizzati;
    long double imponibile = 0, quantita = 0;
    // Each row is decoded straight into its own vector (the first one is
    // current after the execution), with no copy per cell.
    auto aggiungi = [&](plat::Dataset::Row&& riga) {
        if (!colonneIvate_.empty()) {
            const double aliquota = aliquotaIvato(iCodIva >= 0 ? riga[size_t(iCodIva)] : QVariant());
            std::vector<QVariant>& m = memorizzati.emplace_back();
            for (const int i : colonneIvate_) {
                QVariant& v = riga[size_t(i)];
                m.push_back(v);
                if (!v.isNull())
                    v = ImportoIvatoDaMemorizzato(plat::Value{v, st.fieldDef(i).type}.asFloat(), aliquota);
            }
        }
        if (iNumero >= 0) riga[size_t(iNumero)] = qlonglong(lette.size() + 1);
        // The shown-only columns start empty.
        riga.resize(size_t(TableTesto.fieldCount()));
        lette.push_back(std::move(riga));
    };
    st.execQuery();
    if (!st.eof()) {
        aggiungi(plat::Dataset::Row(st.row()));
        plat::Dataset::Row riga;
        while (st.fetchInto(riga)) aggiungi(std::move(riga));
    }
    st.close();
    if (imp_.ValoriSoloVista && !lette.empty() && colonneArchivio_ < TableTesto.fieldCount())
        imp_.ValoriSoloVista(db_, id, TableTesto.fieldNames(), lette);
    // Saved and put back by hand, since the flag may already be up and Alzato would lower it.
    const bool prima = stato_.CaricamentoRighe;
    stato_.CaricamentoRighe = true;
    try {
        TableTesto.appendRows(std::move(lette));
        // Only now do the rows have bookmarks, which are the keys of what is remembered.
        ricordaCaricati(memorizzati);
        std::vector<int> tutte(size_t(TableTesto.recordCount()));
        std::iota(tutte.begin(), tutte.end(), 0);
        const std::vector<bool> contate = righeContate(tutte);
        // Which rows count and their amounts, for the totals right after the
        // load (TotaliDopoCaricamento).
        TConteggioCaricato& k = conteggioCaricato_;
        k.Contate.assign(contate.begin(), contate.end());
        k.Importi.assign(contate.size(), 0.0);
        TLettoreRighe valore(TableTesto);
        for (int n = 0; n < TableTesto.recordCount(); ++n) {
            if (contate[size_t(n)]) {
                if (iImporto >= 0) {
                    // For a VAT-inclusive column this yields the stored amount, not the one shown;
                    // rows that do not count keep the 0 assigned above.
                    const double importo =
                        importoNettoDi([&](int i) -> const QVariant& { return valore(n, i); }, valore.Segno(n));
                    k.Importi[size_t(n)] = importo;
                    imponibile += importo;
                }
                if (iQuantita >= 0)
                    quantita += plat::Value{valore(n, iQuantita), TableTesto.fieldDef(iQuantita).type}.asFloat();
            }
            if (iCodIva >= 0 && r.PrimoCodIva == 0) {
                const int codice = plat::Value{valore(n, iCodIva), TableTesto.fieldDef(iCodIva).type}.asInteger();
                if (codice > 0) r.PrimoCodIva = codice;
            }
            ++r.Righe;
        }
    } catch (...) {
        stato_.CaricamentoRighe = prima;
        throw;
    }
    stato_.CaricamentoRighe = prima;
    r.Imponibile = double(imponibile);
    r.Quantita = double(quantita);
    return r;
}

// Translates a row number as the grid counts it, with the row being inserted among the others,
// into the bookmark of a stored row. While a row is inserted at 2, number 2 answers 0 (no stored
// row), number 3 is stored row 2 and number 1 is unchanged. Numbers out of range answer 0 as well.
TTabellaTesto::Bookmark TTabellaTesto::SegnoRiga(int riga) const
{
    int r = riga;
    if (state() == Insert) {
        if (riga == recNo()) return 0;
        if (riga > recNo()) --r;
    }
    return r >= 0 && r < int(ids_.size()) ? ids_[size_t(r)] : 0;
}

void TRigheDocumento::leggiAliquote()
{
    tenuto_.Valido = false;
    leggiAliquoteIn(aliquote_);
}

void TRigheDocumento::leggiAliquoteIn(QHash<QString, std::optional<double>>& aliquote)
{
    aliquote.clear();
    const std::shared_ptr<plat::Statement> st = IstruzionePreparata(QStringLiteral("Aliquote"));
    plat::Transaction& tl = TransazioneCaricamento();
    tl.startIfNeeded();
    st->setTransaction(&tl);
    ImpostaIstruzione(*st, QStringLiteral("SELECT CODICE, ALIQUOTA FROM CODIVA"), {});
    for (st->execQuery(); !st->eof(); st->next())
        aliquote.insert(st->field(0).asString().trimmed(),
                        st->field(1).isNull() ? std::nullopt : std::optional<double>(st->field(1).asFloat()));
    st->close();
}

// Picks the rate that VAT-inclusive amounts are converted with: 10 for all rows unless
// IvatiAllAliquotaRiga is on, else that of the row's code. A blank code, an unknown one and one
// without a rate take AliquotaSenzaValore. The inner test is for presence, so a rate of 0 is used
// as 0.
double TRigheDocumento::aliquotaIvato(const QVariant& codIva) const
{
    if (!imp_.IvatiAllAliquotaRiga) return 10;
    const QString codice = codIva.isNull() ? QString() : codIva.toString().trimmed();
    const auto a = codice.isEmpty() ? aliquote_.end() : aliquote_.constFind(codice);
    return a != aliquote_.end() && *a ? **a : imp_.AliquotaSenzaValore;
}

double TRigheDocumento::aliquotaRiga(int riga) const
{
    return aliquotaIvato(iCodIva_ >= 0 ? TableTesto.rowValue(riga, iCodIva_) : QVariant());
}

// Remembers, for each loaded row, what the table shows and what the archive stores. The shown
// values are read back from the table, because later comparisons are made with the table's own
// values. Bookmarks as keys keep the pairs right when rows are inserted or removed above.
void TRigheDocumento::ricordaCaricati(const std::vector<std::vector<QVariant>>& memorizzati)
{
    caricati_.clear();
    tenuto_.Valido = false;
    for (int n = 0; n < int(memorizzati.size()) && n < TableTesto.recordCount(); ++n) {
        TCaricati c;
        for (const int i : colonneIvate_) c.Mostrati.push_back(TableTesto.rowValue(n, i));
        c.Memorizzati = memorizzati[size_t(n)];
        caricati_.insert(TableTesto.SegnoRiga(n), std::move(c));
    }
}

// Answers the row's stored values if none of its VAT-inclusive columns has changed since they were
// remembered, else null. One changed column is enough to have the whole row converted again.
// Reusing the stored values avoids converting an amount to VAT-inclusive and back, which need not
// give the same number. The pointer leads into caricati_ and holds until that changes.
template <typename Valore>
const std::vector<QVariant>* TRigheDocumento::memorizzatiIntattiDi(const Valore& valore,
                                                                   plat::Dataset::Bookmark segno) const
{
    if (caricati_.isEmpty()) return nullptr;
    const auto c = caricati_.constFind(segno);
    if (c == caricati_.constEnd()) return nullptr;
    for (size_t k = 0; k < colonneIvate_.size(); ++k)
        if (valore(colonneIvate_[k]) != c->Mostrati[k]) return nullptr;
    return &c->Memorizzati;
}

const std::vector<QVariant>* TRigheDocumento::memorizzatiIntatti(int riga) const
{
    return memorizzatiIntattiDi([&](int i) { return TableTesto.rowValue(riga, i); }, TableTesto.SegnoRiga(riga));
}

// The row's amount as stored. A column not shown with VAT is read directly; a VAT-inclusive one
// gives the remembered value when the row is intact, and otherwise the shown amount with the VAT
// taken out at the row's rate. A missing column counts as 0. The accessor lets the same rule serve
// stored rows and the edit buffer.
template <typename Valore>
double TRigheDocumento::importoNettoDi(const Valore& valore, plat::Dataset::Bookmark segno) const
{
    const int i = iImporto_;
    if (i < 0) return 0;
    const plat::Value v{valore(i), TableTesto.fieldDef(i).type};
    const auto k = std::find(colonneIvate_.begin(), colonneIvate_.end(), i);
    if (k == colonneIvate_.end()) return v.asFloat();
    if (const std::vector<QVariant>* m = memorizzatiIntattiDi(valore, segno))
        return plat::Value{(*m)[size_t(k - colonneIvate_.begin())], TableTesto.fieldDef(i).type}.asFloat();
    return v.isNull() ? 0.0 : ImportoMemorizzatoDaIvato(v.asFloat(), aliquotaIvato(iCodIva_ >= 0 ? valore(iCodIva_) : QVariant()));
}

double TRigheDocumento::importoNetto(int riga) const
{
    return importoNettoDi([&](int i) { return TableTesto.rowValue(riga, i); }, TableTesto.SegnoRiga(riga));
}

bool TRigheDocumento::RigaSenzaDati(int riga) const
{
    for (const int i : colonneDati_)
        if (!vuoto(TableTesto.rowValue(riga, i))) return false;
    return true;
}

// Makes the function that tells RigheContate whether a row's article is a kit, meaning that
// DISTINT has rows for it. Statement and answers are held by shared pointers, so copies of the
// function share them. The transaction is captured by reference and must outlive the function, as
// must what articolo refers to. An answer lasts as long as the function: changes to DISTINT
// meanwhile are not seen for articles already asked.
TArticoloKit ArticoloKitInArchivio(plat::Database& db, plat::Transaction& tr,
                                   std::function<std::pair<QString, QString>(size_t)> articolo)
{
    // One statement prepared for every row asked, and one answer per
    // article: a document repeats its articles.
    auto st = std::make_shared<plat::Statement>(&db, &tr);
    auto noti = std::make_shared<std::map<std::pair<QString, QString>, bool>>();
    return [&tr, st, noti, articolo = std::move(articolo)](size_t riga) {
        const auto [codice, estensione] = articolo(riga);
        if (codice.trimmed().isEmpty()) return false;
        // A blank extension is asked as 0 and the query reads a stored NULL as 0, so an article
        // given without extension matches both NULL and 0 in the archive.
        const std::pair<QString, QString> chiave{codice.trimmed(),
                                                 estensione.trimmed().isEmpty() ? QStringLiteral("0") : estensione.trimmed()};
        const auto noto = noti->find(chiave);
        if (noto != noti->end()) return noto->second;
        tr.startIfNeeded();
        ImpostaIstruzione(*st,
                          QStringLiteral("SELECT COUNT(*) FROM DISTINT WHERE CODICEARTICOLO = :CODICE "
                                         "AND COALESCE(ESTENSIONECODICE, '0') = :ESTENSIONE"),
                          {{QStringLiteral("CODICE"), chiave.first}, {QStringLiteral("ESTENSIONE"), chiave.second}});
        st->execQuery();
        const bool kit = !st->eof() && st->field(0).asInteger() > 0;
        st->close();
        noti->emplace(chiave, kit);
        return kit;
    };
}

bool ValoriSenzaDati(std::initializer_list<QVariant> valori)
{
    for (const QVariant& v : valori)
        if (!vuoto(v)) return false;
    return true;
}

TArticoloKit TRigheDocumento::articoloKit(const std::function<std::pair<QString, QString>(size_t)>& codice)
{
    return ArticoloKitInArchivio(db_, TransazioneCaricamento(), codice);
}

// Judges the rows numbered in indici. The answer follows the places in that list, not the row
// numbers, which is why the kit function maps its argument through indici: with rows 4 and 7
// asked, answer 1 belongs to row 7.
std::vector<bool> TRigheDocumento::righeContate(const std::vector<int>& indici)
{
    plat::MemTable& t = TableTesto;
    const int iDescrizione = t.fieldIndex(imp_.ColonnaDescrizione);
    const int iCodice = t.fieldIndex(imp_.ColonnaCodice), iEstensione = t.fieldIndex(imp_.ColonnaEstensione);
    const int iCodIva = t.fieldIndex(imp_.ColonnaCodIva);
    TLettoreRighe valore(TableTesto);
    auto testo = [&valore](int riga, int i) { return i >= 0 ? testoDi(valore(riga, i)) : QString(); };
    // Which rows count rests on their description, data and VAT code (and
    // kits): their amounts are not read here.
    std::vector<TRigaConteggio> righe;
    righe.reserve(indici.size());
    for (const int n : indici) {
        TRigaConteggio r;
        r.Descrizione = testo(n, iDescrizione);
        r.SenzaDati = std::all_of(colonneDati_.begin(), colonneDati_.end(), [&](int i) { return vuoto(valore(n, i)); });
        r.SenzaCodiceIva = iCodIva >= 0 && vuoto(valore(n, iCodIva));
        righe.push_back(std::move(r));
    }
    return RigheContate(righe, articoloKit([&](size_t n) {
                            return std::pair{testo(indici[n], iCodice), testo(indici[n], iEstensione)};
                        }));
}

TTabellaTesto::TTabellaTesto()
{
    // A reset or a bulk append has no single row to log, so the log is dropped and the next total
    // is read from all the rows.
    auto rileggere = [this] {
        ++Versione;
        Cambi.clear();
        Rileggere = true;
    };
    connect(this, &plat::Dataset::dataReset, this, rileggere);
    connect(this, &plat::Dataset::rowsAppended, this, rileggere);
}

// Empties the table without freeing its rows on the spot: they are moved out and handed to
// freeRowsLater. That path needs the controls disabled; otherwise the ordinary emptying is used.
// An open edit is cancelled first, while its row is still in the table.
void TTabellaTesto::SvuotaSenzaAttesa()
{
    if (!active() || !controlsDisabled()) {
        emptyTableUntold();
        return;
    }
    if (isEditing()) cancel();
    std::deque<Row> righe = std::exchange(rows_, {});
    emptyTableUntold();
    plat::freeRowsLater(this, std::move(righe));
}

// Logs one row change with the row's place at that moment, so the entries make sense only when
// replayed in order. The version goes up even when nothing is logged, as the counts kept from a
// load are checked against it. Once the log is full it is dropped, and the total is then read from
// all the rows.
void TTabellaTesto::annota(TCambio::Genere tipo)
{
    ++Versione;
    if (Rileggere) return;
    if (Cambi.size() >= kMassimoCambi) {
        Cambi.clear();
        Rileggere = true;
        return;
    }
    Cambi.push_back({tipo, recNo()});
}

void TTabellaTesto::persistRow(Row& values, const Row* old)
{
    // The base class writes first: if it raises, no change is logged that did not happen. A null
    // old row means an insertion.
    MemTable::persistRow(values, old);
    annota(old ? TCambio::Modificata : TCambio::Inserita);
}

void TTabellaTesto::removeRow(const Row& values)
{
    MemTable::removeRow(values);
    annota(TCambio::Rimossa);
}

struct TRigheDocumento::TColonneTotale {
    int Codice = -1, Estensione = -1, Descrizione = -1, Quantita = -1, Prezzo = -1, Importo = -1, Note = -1, CodIva = -1;
};

TRigheDocumento::TColonneTotale TRigheDocumento::colonneTotale() const
{
    const plat::MemTable& t = TableTesto;
    return {t.fieldIndex(imp_.ColonnaCodice),   t.fieldIndex(imp_.ColonnaEstensione), t.fieldIndex(imp_.ColonnaDescrizione),
            t.fieldIndex(imp_.ColonnaQuantita), t.fieldIndex(imp_.ColonnaPrezzo),     t.fieldIndex(imp_.ColonnaImporto),
            t.fieldIndex(imp_.ColonnaNote),     t.fieldIndex(imp_.ColonnaCodIva)};
}

// Reduces a row to what the kit rules and the sum need, whether the accessor reads a stored row or
// the edit buffer. The amount is the stored one, not the VAT-inclusive one shown. A table without
// a VAT code column has no row marked as lacking its code.
template <typename Valore>
void TRigheDocumento::leggiVoce(const TColonneTotale& c, const Valore& valore, plat::Dataset::Bookmark segno,
                                TRigaConteggio& riga, std::pair<QString, QString>& articolo) const
{
    auto letto = [&](int i) { return i >= 0 ? valore(i) : QVariant(); };
    auto testo = [&](int i) {
        const QVariant v = letto(i);
        return v.isNull() ? QString() : v.toString();
    };
    riga.Descrizione = testo(c.Descrizione);
    riga.Importo = importoNettoDi(valore, segno);
    riga.SenzaDati = true;
    for (const int i : {c.Codice, c.Descrizione, c.Quantita, c.Prezzo, c.Importo, c.Note})
        if (i >= 0 && !vuoto(valore(i))) {
            riga.SenzaDati = false;
            break;
        }
    riga.SenzaCodiceIva = c.CodIva >= 0 && testo(c.CodIva).trimmed().isEmpty();
    articolo = {testo(c.Codice), testo(c.Estensione)};
}

TSommaImporti TRigheDocumento::sommaContate(const std::vector<TRigaConteggio>& righe,
                                            const std::vector<std::pair<QString, QString>>& articoli,
                                            std::vector<char>* contate)
{
    const std::vector<bool> c = RigheContate(righe, articoloKit([&articoli](size_t n) { return articoli[n]; }));
    TSommaImporti somma;
    for (size_t n = 0; n < righe.size(); ++n)
        if (c[n]) somma.Aggiungi(righe[n].Importo);
    if (contate) contate->assign(c.begin(), c.end());
    return somma;
}

// Rebuilds the held total from the stored rows, leaving an open edit buffer out. Righe, Articoli,
// Posti and Contate run parallel, one entry per row, and each is assigned whole, which repairs
// whatever a broken-off applicaCambi left in them.
void TRigheDocumento::rileggiTotale(const TColonneTotale& c)
{
    TTotaleTenuto& k = tenuto_;
    const TTabellaTesto& t = TableTesto;
    const size_t n = size_t(t.recordCount());
    k.Righe.assign(n, {});
    k.Articoli.assign(n, {});
    for (size_t r = 0; r < n; ++r) {
        const plat::Dataset::Row& valori = t.RigaMemorizzata(int(r));
        leggiVoce(c, [&valori](int i) { return valori[size_t(i)]; }, t.SegnoMemorizzato(int(r)), k.Righe[r], k.Articoli[r]);
    }
    k.Posti = PostiKit(k.Righe);
    k.Somma = sommaContate(k.Righe, k.Articoli, &k.Contate);
    k.Valido = true;
}

// Brings the held total up to date by replaying the logged changes, reading only the rows touched.
// It answers false as soon as a change could move a kit group or does not fit the rows held; the
// lists may then be half changed, so the caller has to run rileggiTotale. The first pass shifts
// places and collects the touched rows, the second reads those rows and exchanges their amounts in
// the sum.
bool TRigheDocumento::applicaCambi(const TColonneTotale& c)
{
    TTotaleTenuto& k = tenuto_;
    TTabellaTesto& t = TableTesto;
    if (t.Rileggere) return false;
    // The rows changed or new, by their place now; a new row has no place yet.
    struct Toccata {
        size_t Riga;
        bool Nuova;
    };
    std::vector<Toccata> toccate;
    for (const TTabellaTesto::TCambio& cambio : t.Cambi) {
        if (cambio.Riga < 0) return false;
        const size_t r = size_t(cambio.Riga);
        switch (cambio.Tipo) {
        case TTabellaTesto::TCambio::Modificata:
            if (r >= k.Righe.size()) return false;
            if (std::none_of(toccate.begin(), toccate.end(), [r](const Toccata& x) { return x.Riga == r; }))
                toccate.push_back({r, false});
            break;
        case TTabellaTesto::TCambio::Inserita:
            if (r > k.Righe.size()) return false;
            k.Righe.insert(k.Righe.begin() + long(r), TRigaConteggio{});
            k.Articoli.insert(k.Articoli.begin() + long(r), std::pair<QString, QString>());
            // Placeholders: the second pass gives the row its real place and flag. The 0 in
            // Contate also keeps it from being subtracted before it was added.
            k.Posti.insert(k.Posti.begin() + long(r), TPostoKit::Fuori);
            k.Contate.insert(k.Contate.begin() + long(r), 0);
            // Rows touched earlier move down with the insertion: one noted at 3 becomes 4 when a
            // row goes in at 1.
            for (Toccata& x : toccate)
                if (x.Riga >= r) ++x.Riga;
            toccate.push_back({r, true});
            break;
        case TTabellaTesto::TCambio::Rimossa:
            if (r >= k.Righe.size()) return false;
            // A head or a closing moves its group; a row a closing looks back
            // over may be the head it finds.
            if (EConfineKit(k.Posti[r]) || k.Posti[r] == TPostoKit::Ritroso) return false;
            if (k.Contate[r]) k.Somma.Togli(k.Righe[r].Importo);
            k.Righe.erase(k.Righe.begin() + long(r));
            k.Articoli.erase(k.Articoli.begin() + long(r));
            k.Posti.erase(k.Posti.begin() + long(r));
            k.Contate.erase(k.Contate.begin() + long(r));
            // A row changed and then removed must not be read in the second pass, as its number
            // may now belong to another row.
            toccate.erase(std::remove_if(toccate.begin(), toccate.end(), [r](const Toccata& x) { return x.Riga == r; }),
                          toccate.end());
            for (Toccata& x : toccate)
                if (x.Riga > r) --x.Riga;
            break;
        }
    }
    if (k.Righe.size() != size_t(t.recordCount())) return false;
    // In ascending order each new row finds the place of the row before it already settled.
    std::sort(toccate.begin(), toccate.end(), [](const Toccata& a, const Toccata& b) { return a.Riga < b.Riga; });
    for (size_t j = 0; j < toccate.size(); ++j) {
        const size_t r = toccate[j].Riga;
        TRigaConteggio riga;
        std::pair<QString, QString> articolo;
        const plat::Dataset::Row& valori = t.RigaMemorizzata(int(r));
        leggiVoce(c, [&valori](int i) { return valori[size_t(i)]; }, t.SegnoMemorizzato(int(r)), riga, articolo);
        if (EConfineKit(riga.Descrizione)) return false;
        TPostoKit posto = k.Posti[r];
        if (toccate[j].Nuova) {
            // The row after it is read before it only when it has its place.
            const bool dopoNuova = j + 1 < toccate.size() && toccate[j + 1].Riga == r + 1 && toccate[j + 1].Nuova;
            // When the next row is new too, its place is still a placeholder and cannot be used.
            // The row before then has to decide alone; at the top of the list or right after a
            // group boundary that is not enough, and all rows are read again.
            if (dopoNuova && (r == 0 || EConfineKit(k.Posti[r - 1]))) return false;
            posto = PostoInserito(r > 0 ? std::optional(k.Posti[r - 1]) : std::nullopt,
                                  r + 1 < k.Posti.size() && !dopoNuova ? std::optional(k.Posti[r + 1]) : std::nullopt);
        }
        if (EConfineKit(posto) || posto == TPostoKit::Ritroso) return false;
        // Old amount out, new one in: a counted row going from 50 to 80 takes a sum of 200 to 150
        // and then to 230. A new row has nothing to take out.
        if (k.Contate[r]) k.Somma.Togli(k.Righe[r].Importo);
        k.Contate[r] = ContataAlPosto(posto, riga);
        if (k.Contate[r]) k.Somma.Aggiungi(riga.Importo);
        k.Righe[r] = std::move(riga);
        k.Articoli[r] = std::move(articolo);
        k.Posti[r] = posto;
    }
    return true;
}

void TRigheDocumento::aggiornaTotale(const TColonneTotale& c)
{
    TTabellaTesto& t = TableTesto;
    // If the held total is not valid the log is not even looked at. Either way the total matches
    // the stored rows afterwards, which is what allows the log to be emptied.
    if (!tenuto_.Valido || !applicaCambi(c)) rileggiTotale(c);
    t.Cambi.clear();
    t.Rileggere = false;
}

// Takes the held sum of the stored rows and corrects a copy of it for the row being edited or
// inserted and for the row left out. Where no kit boundary is involved a subtraction and an
// addition suffice; otherwise the rows are counted afresh. The held total itself stays that of the
// stored rows, so a cancelled edit needs no undoing.
double TRigheDocumento::ImponibileInMemoria(int senzaRiga)
{
    TTabellaTesto& t = TableTesto;
    const TColonneTotale c = colonneTotale();
    if (c.Importo < 0) return 0;
    aggiornaTotale(c);
    const TTotaleTenuto& k = tenuto_;

    // On top of the stored rows: the row being edited, or being inserted
    // before stored row `posizione`, as it stands; and row `senzaRiga`
    // (counted as rowValue counts) left out.
    const bool inserita = t.state() == plat::Dataset::Insert;
    const int posizione = t.isEditing() ? t.recNo() : -1;
    bool conBuffer = posizione >= 0;
    int tolta = -1;
    // senzaRiga counts the row being inserted, the held lists do not. With an insertion at 2,
    // senzaRiga 2 drops the buffer itself, 4 means stored row 3, and 1 stays 1. Leaving out a row
    // under edit drops both its buffer and its stored amount.
    if (senzaRiga >= 0) {
        if (inserita && senzaRiga == posizione)
            conBuffer = false;
        else
            tolta = inserita && senzaRiga > posizione ? senzaRiga - 1 : senzaRiga;
        if (!inserita && tolta == posizione) conBuffer = false;
        if (tolta >= int(k.Righe.size())) tolta = -1;
    }
    TRigaConteggio buffer;
    std::pair<QString, QString> articoloBuffer;
    if (conBuffer)
        leggiVoce(c, [&t](int i) { return t.currentValue(i); }, inserita ? 0 : t.bookmark(), buffer, articoloBuffer);

    // A row that is no head or closing, outside the rows a closing looks
    // back over, counts by its place alone.
    TSommaImporti somma = k.Somma;
    bool aPosto = true;
    if (tolta >= 0) {
        const TPostoKit p = k.Posti[size_t(tolta)];
        aPosto = !EConfineKit(p) && p != TPostoKit::Ritroso;
        if (aPosto && k.Contate[size_t(tolta)]) somma.Togli(k.Righe[size_t(tolta)].Importo);
    }
    if (aPosto && conBuffer) {
        const size_t r = size_t(posizione);
        TPostoKit p = TPostoKit::Fuori;
        if (inserita) {
            p = PostoInserito(r > 0 ? std::optional(k.Posti[r - 1]) : std::nullopt,
                              r < k.Posti.size() ? std::optional(k.Posti[r]) : std::nullopt);
        } else {
            p = k.Posti[r];
            if (k.Contate[r]) somma.Togli(k.Righe[r].Importo);
        }
        aPosto = !EConfineKit(p) && p != TPostoKit::Ritroso && !EConfineKit(buffer.Descrizione);
        if (aPosto && ContataAlPosto(p, buffer)) somma.Aggiungi(buffer.Importo);
    }
    if (aPosto) return somma.Valore();

    // A group moved: the rows counted together, as they stand.
    std::vector<TRigaConteggio> righe;
    std::vector<std::pair<QString, QString>> articoli;
    righe.reserve(k.Righe.size() + 1);
    articoli.reserve(k.Righe.size() + 1);
    // Runs one past the last stored row so that a row being added at the end is reached. In edit
    // mode the buffer takes the place of its stored row; in insertion it goes in ahead of stored
    // row r, which follows unless it is the one left out.
    for (size_t r = 0; r <= k.Righe.size(); ++r) {
        if (conBuffer && int(r) == posizione) {
            righe.push_back(buffer);
            articoli.push_back(articoloBuffer);
            if (inserita && r < k.Righe.size() && int(r) != tolta) {
                righe.push_back(k.Righe[r]);
                articoli.push_back(k.Articoli[r]);
            }
            continue;
        }
        if (r == k.Righe.size() || int(r) == tolta) continue;
        righe.push_back(k.Righe[r]);
        articoli.push_back(k.Articoli[r]);
    }
    return sommaContate(righe, articoli, nullptr).Valore();
}

// Additions can be nested: only the end of the outermost one forgets the values read and the last
// number, and answers true. A call with no addition open changes nothing and answers false.
bool TRigheDocumento::FineAggiunta()
{
    if (aggiunte_ == 0 || --aggiunte_ > 0) return false;
    letture_.clear();
    ultimoNumero_ = {};
    return true;
}

void TRigheDocumento::dimenticaMemorizza()
{
    // After a failed save the next one prepares its statements afresh, so
    // that it runs on the table as it is then (a trigger or column changed
    // meanwhile), not as it was when they were first prepared.
    for (const char* chiave : {"Memorizza.Eliminazione", "Memorizza.Inserimento", "Memorizza.Totale"})
        istruzioni_.remove(QLatin1String(chiave));
}

plat::Transaction& TRigheDocumento::TransazioneCaricamento() const
{
    return imp_.CaricaSenzaAvvio ? LetturaSenzaAvvio(tr_) : tr_;
}

std::shared_ptr<plat::Statement> TRigheDocumento::IstruzionePreparata(const QString& chiave)
{
    std::shared_ptr<plat::Statement>& st = istruzioni_[chiave];
    if (!st) st = std::make_shared<plat::Statement>(&db_, &tr_);
    return st;
}

// Asks the warehouse for the price, or repeats the last answer when customer, date, quantity,
// agent and article are unchanged within the same edit. afterEdit and afterInsert clear the
// answer, so it does not pass from one edit to another, and outside an edit it is neither used nor
// kept.
bool TRigheDocumento::PrezzoDellaRiga(TDataModuleWarf& magazzino, const QString& cliente, const QString& data,
                                      const QString& quantita, const QString& agente, TArticolo& articolo)
{
    double q = 0;
    if (!plat::strToFloat(quantita, q) || q == 0) q = 1;
    const QChar s(0x1f);
    // Seventeen digits tell any two different doubles apart, and the separator keeps neighbouring
    // texts from running together. A quantity that is empty, unreadable or 0 has the key of
    // quantity 1.
    const QString chiave = cliente.trimmed() + s + data.trimmed() + s + QString::number(q, 'g', 17) + s +
                           agente.trimmed() + s + articolo.Codice + s + articolo.Estensione.trimmed();
    const bool inModifica = TableTesto.isEditing();
    if (inModifica && prezzoRiga_ && prezzoRiga_->Chiave == chiave) {
        const TArticolo& u = prezzoRiga_->Uscite;
        articolo.PrezzoVendita = u.PrezzoVendita;
        articolo.Sconto1 = u.Sconto1;
        articolo.Sconto2 = u.Sconto2;
        articolo.Sconto3 = u.Sconto3;
        articolo.Provvigione = u.Provvigione;
        articolo.OmaSoglia = u.OmaSoglia;
        articolo.OmaCodice = u.OmaCodice;
        articolo.OmaEstensione = u.OmaEstensione;
        articolo.OmaQuantita = u.OmaQuantita;
        articolo.OmaMultipli = u.OmaMultipli;
        return true;
    }
    prezzoRiga_.reset();
    const bool ok = magazzino.PrezzoArticolo(cliente, data, quantita, agente, articolo, MemoDelDocumento());
    if (ok && inModifica) prezzoRiga_ = TPrezzoRiga{chiave, articolo};
    return ok;
}

// Reads a value once and answers it from memory afterwards, an empty one too. If leggi raises,
// nothing is stored. The values go when the table is prepared or emptied and when the outermost
// addition ends.
QString TRigheDocumento::LetturaDelDocumento(const QString& chiave, const std::function<QString()>& leggi)
{
    const auto letta = letture_.constFind(chiave);
    if (letta != letture_.constEnd()) return *letta;
    const QString valore = leggi();
    letture_.insert(chiave, valore);
    return valore;
}

// Removes the rows Memorizza left out of the save and closes the gaps in the numbers. The archive
// already agrees with the result, so the changed flag is put back and PrimaDiEliminare is not
// called; both are restored on failure as well. The numbers in righe must be ascending.
void TRigheDocumento::togliRighe(const std::vector<int>& righe)
{
    if (righe.empty()) return;
    const bool modificate = stato_.RigheModificate;
    const std::function<void()> primaDiEliminare = std::exchange(PrimaDiEliminare, nullptr);
    const int corrente = TableTesto.recNo();
    TableTesto.disableControls();
    auto ripristina = [&] {
        PrimaDiEliminare = primaDiEliminare;
        stato_.RigheModificate = modificate;
        TableTesto.enableControls();
    };
    try {
        {
            Alzato eliminazione(stato_.EliminazioneRigaInCorso);
            // Backwards, so that the numbers still to come stay right: with 1 and 3 to remove,
            // taking 3 first leaves row 1 where it was.
            for (auto r = righe.rbegin(); r != righe.rend(); ++r) {
                TableTesto.moveTo(*r);
                TableTesto.remove();
            }
        }
        if (TableTesto.findField(imp_.ColonnaNumero)) {
            ultimoNumero_ = {};
            for (int r = 0; r < TableTesto.recordCount(); ++r) {
                TableTesto.moveTo(r);
                plat::Field& n = TableTesto.fieldByName(imp_.ColonnaNumero);
                if (n.asInteger() == r + 1) continue;
                TableTesto.edit();
                n.setValue(r + 1);
                TableTesto.post();
            }
        }
    } catch (...) {
        ripristina();
        throw;
    }
    ripristina();
    if (!TableTesto.isEmpty()) TableTesto.moveTo(std::min(corrente, TableTesto.recordCount() - 1));
}

// Adds delta to each number from riga on, keeping gaps. It leaves the cursor on the last row it
// touched, so callers move it back.
void TRigheDocumento::rinumeraDa(int riga, int delta)
{
    ultimoNumero_ = {};
    for (int r = riga; r < TableTesto.recordCount(); ++r) {
        TableTesto.moveTo(r);
        TableTesto.edit();
        plat::Field& n = TableTesto.fieldByName(imp_.ColonnaNumero);
        n.setValue(n.asInteger() + delta);
        TableTesto.post();
    }
}

// Appends a row numbered one past the highest and leaves it open for editing, unposted.
// CaricamentoRighe is up during the append because the table refuses insertions otherwise.
void TRigheDocumento::NuovaRiga()
{
    // The bound fields go from the row left straight to the new one: the
    // row posted is never shown in between.
    plat::ControlsHeld unaVolta(TableTesto);
    if (TableTesto.isEditing()) TableTesto.post();
    // One past the highest number: rows loaded as stored keep their gaps
    // (1, 4, 5), and the count plus one would repeat a stored number.
    // Rows added one after the other count from the number given last
    // instead of reading every row again for each; otherwise, with the row
    // posted, every row is read in place.
    qint64 ultimo = 0;
    // The shortcut holds only while the number of rows is the one foreseen; if the last new row
    // was cancelled the counts differ and the numbers are read again.
    if (aggiunte_ > 0 && ultimoNumero_.righe == TableTesto.recordCount()) {
        ultimo = ultimoNumero_.numero;
    } else if (const int i = TableTesto.fieldIndex(imp_.ColonnaNumero); i >= 0) {
        for (int r = 0; r < TableTesto.recordCount(); ++r)
            ultimo = std::max(ultimo, TableTesto.isEditing() ? TableTesto.rowValue(r, i).toLongLong()
                                                             : TableTesto.RigaMemorizzata(r)[size_t(i)].toLongLong());
    }
    Alzato caricamento(stato_.CaricamentoRighe);
    TableTesto.append();
    TableTesto.fieldByName(imp_.ColonnaNumero).setValue(ultimo + 1);
    ultimoNumero_ = aggiunte_ > 0 ? TUltimoNumero{TableTesto.recordCount() + 1, ultimo + 1} : TUltimoNumero{};
    stato_.RigheModificate = true;
    // Heard as the new row is: while it loads.
    unaVolta.release();
}

// Puts a row before the current one and gives it that row's number, then moves the numbers after
// it up by one: 1, 2, 3 with the cursor on 2 becomes 1, 2 (new), 3, 4. The row is posted at once,
// as the renumbering moves the cursor through the others.
void TRigheDocumento::InserimentoRiga()
{
    if (TableTesto.isEditing()) TableTesto.post();
    int numero = 1;
    if (!TableTesto.isEmpty()) {
        numero = TableTesto.fieldByName(imp_.ColonnaNumero).asInteger();
        if (numero <= 0) numero = TableTesto.recNo() + 1;
    }
    Alzato caricamento(stato_.CaricamentoRighe);
    TableTesto.insert();
    TableTesto.fieldByName(imp_.ColonnaNumero).setValue(numero);
    TableTesto.post();
    const int nuova = TableTesto.recNo();
    rinumeraDa(nuova + 1, +1);
    TableTesto.moveTo(nuova);
    stato_.RigheModificate = true;
}

// Deletes the current row and answers the amount its column held, 0 for an empty table. Later rows
// lose one from their number: 1, 2, 3 without the second become 1, 2. An open edit is posted
// first, so the amount is the one last entered.
double TRigheDocumento::EliminaRigaCorrente()
{
    if (TableTesto.isEditing()) TableTesto.post();
    if (TableTesto.isEmpty()) return 0;
    Alzato eliminazione(stato_.EliminazioneRigaInCorso);
    const int riga = TableTesto.recNo();
    const double importo = numeroDi(TableTesto, imp_.ColonnaImporto);
    rinumeraDa(riga + 1, -1);
    // rinumeraDa may have moved the cursor away; without this the wrong row would go.
    TableTesto.moveTo(riga);
    TableTesto.remove();
    stato_.RigheModificate = true;
    return importo;
}

// Empties the amount and records that the total holds 0 for this row, so the next
// CalcolaImportoRiga in the same edit reports 0 as the old amount.
void TRigheDocumento::ImportoNonContato()
{
    if (plat::Field* f = TableTesto.findField(imp_.ColonnaImporto)) f->clear();
    importoContato_ = 0.0;
}

// Recomputes the row's amount and answers the pair old, new, by which a caller can correct a shown
// total. Within one edit the old amount is the one last reported: with 100 stored, a first result
// of 120 answers 100 and 120, and a following 130 answers 120 and 130. The row is left in edit.
std::pair<double, double> TRigheDocumento::CalcolaImportoRiga(int decimali)
{
    if (TableTesto.isEmpty() && !TableTesto.isEditing()) return {0, 0};
    // The amount the total holds for the row, not what the column holds now
    // (the user may have typed over it).
    const double vecchio = TableTesto.isEditing() && importoContato_ ? *importoContato_
                                                                     : numeroDi(TableTesto, imp_.ColonnaImporto);
    long double s[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < imp_.ColonneSconto.size(); ++i) s[i] = numeroDi(TableTesto, imp_.ColonneSconto[i]);
    const long double prezzo = numeroDi(TableTesto, imp_.ColonnaPrezzo);
    const long double quantita = numeroDi(TableTesto, imp_.ColonnaQuantita);
    const long double grezzo =
        imp_.ImportoRiga ? imp_.ImportoRiga(prezzo, quantita, s[0], s[1], s[2]) : prezzo * quantita;
    const double nuovo = Arrotonda(decimali, grezzo);
    if (!TableTesto.isEditing()) TableTesto.edit();
    TableTesto.fieldByName(imp_.ColonnaImporto).setValue(nuovo);
    importoContato_ = nuovo;
    return {vecchio, nuovo};
}

// Replaces the document's stored rows with those in memory. All values are prepared and checked
// first, then the old rows are deleted, the new ones inserted, the head's total and the extra
// steps written, and the whole confirmed. A refused value comes back in Avviso and a failed write
// in Errore; in both cases the rows stay in memory, so the user can correct and save again.
TEsitoMemorizza TRigheDocumento::Memorizza(const QString& id)
{
    TEsitoMemorizza esito;
    aliquoteDelCaricamento_ = false;
    if (TableTesto.isEditing()) TableTesto.post();
    const QVariant documento = chiave(id);
    const QStringList colonne = colonneTabella();
    const QString inserimento = TestoInserimento(imp_.TabellaRighe, QStringList{imp_.ColonnaLegame} + colonne);

    // A fresh snapshot for the save: other users' committed work is seen,
    // and a row another user holds fails at once.
    const bool nuovaIstantanea = imp_.NuovaIstantaneaAlSalvataggio && imp_.ConfermaAlSalvataggio;
    if (!nuovaIstantanea)
        tr_.startIfNeeded();
    else if (tr_.inTransaction())
        tr_.restart();
    else
        tr_.start();

    // Every value is made and checked before anything is written.
    if (!controlli_ || controlliConnessione_ != db_.attachmentNumber()) {
        controlli_ = std::make_shared<TColonneTabella>();
        // Checks that could not be read are read again at the next save.
        controlliConnessione_ = controlli_->Carica(db_, tr_, imp_.TabellaRighe) ? db_.attachmentNumber() : 0;
    }
    TColonneTabella& controlli = *controlli_;
    std::vector<const TColonnaRiga*> descrizioni;
    for (const QString& c : colonne) {
        const TColonnaRiga* d = TrovaColonna(imp_.Colonne, c);
        descrizioni.push_back(d);
        if (d && !d->Titolo.isEmpty()) controlli.SettaEtichetta(c, d->Titolo);
    }
    std::vector<ParametriSql> righe;
    // The rows written as the totals see them, and the rows left out.
    std::vector<TRigaConteggio> conteggi;
    std::vector<std::pair<QString, QString>> articoli;
    std::vector<int> senzaDati;
    // The rows shown VAT-inclusive as written: their identity and values.
    std::vector<std::pair<plat::Dataset::Bookmark, TCaricati>> scritte;
    std::vector<int> posizioneIvata(size_t(colonne.size()), -1);
    for (size_t k = 0; k < colonneIvate_.size(); ++k) posizioneIvata[size_t(colonneIvate_[k])] = int(k);
    if (!colonneIvate_.empty() && imp_.IvatiAllAliquotaRiga && aliquote_.isEmpty()) leggiAliquote();
    const int iCodice = colonne.indexOf(imp_.ColonnaCodice), iEstensione = colonne.indexOf(imp_.ColonnaEstensione);
    const int iDescrizione = colonne.indexOf(imp_.ColonnaDescrizione), iCodIva = colonne.indexOf(imp_.ColonnaCodIva);
    auto testo = [this](int r, int i) {
        const QVariant v = i >= 0 ? TableTesto.rowValue(r, i) : QVariant();
        return v.isNull() ? QString() : v.toString();
    };
    for (int r = 0; r < TableTesto.recordCount(); ++r) {
        if (RigaSenzaDati(r)) {
            senzaDati.push_back(r);
            continue;
        }
        ParametriSql p{{imp_.ColonnaLegame, documento}};
        TRigaConteggio conteggio;
        conteggio.Descrizione = testo(r, iDescrizione);
        conteggio.SenzaCodiceIva = iCodIva >= 0 && testo(r, iCodIva).trimmed().isEmpty();
        articoli.emplace_back(testo(r, iCodice), testo(r, iEstensione));
        // A row whose VAT-inclusive values are as loaded keeps its stored values.
        const std::vector<QVariant>* intatti = colonneIvate_.empty() ? nullptr : memorizzatiIntatti(r);
        const double aliquota = colonneIvate_.empty() ? 0 : aliquotaRiga(r);
        TCaricati scritta;
        for (int i = 0; i < colonne.size(); ++i) {
            const QString& c = colonne[i];
            const TColonnaRiga* d = descrizioni[size_t(i)];
            const plat::FieldDef& def = TableTesto.fieldDef(i);
            QVariant v = TableTesto.rowValue(r, i);
            if (ColonneNulleInScrittura.contains(c)) v = QVariant();
            // Rows left out before this one: the stored rows stay numbered from 1.
            if (c == imp_.ColonnaNumero && !senzaDati.empty()) v = qlonglong(righe.size() + 1);
            if (!v.isNull() && (def.type == plat::FieldType::Text || def.type == plat::FieldType::FixedText ||
                                def.type == plat::FieldType::Memo || v.typeId() == QMetaType::QString)) {
                const QString t = v.toString();
                v = d && d->Testo ? TestoONull(t) : (t.isEmpty() ? QVariant() : QVariant(t));
            }
            if (const int k = posizioneIvata[size_t(i)]; k >= 0) {
                // Mostrati takes the table's value, not v, which may have been set to null above;
                // the later comparison is with the table.
                scritta.Mostrati.push_back(TableTesto.rowValue(r, i));
                if (intatti) v = (*intatti)[size_t(k)];
                else if (!v.isNull()) v = ImportoMemorizzatoDaIvato(plat::Value{v, def.type}.asFloat(), aliquota);
                scritta.Memorizzati.push_back(v);
            }
            if (c == imp_.ColonnaImporto && !v.isNull()) conteggio.Importo = plat::Value{v, def.type}.asFloat();
            const QString avviso = controlli.Controlla(c, v);
            if (!avviso.isEmpty()) {
                // No row has been written at this point, so leaving is enough; a transaction
                // started afresh for the save is rolled back.
                esito.Avviso = QStringLiteral("Attenzione: riga %1: %2").arg(r + 1).arg(avviso);
                if (nuovaIstantanea) tr_.rollbackRetaining();
                return esito;
            }
            p.emplace_back(c, v);
        }
        righe.push_back(std::move(p));
        conteggi.push_back(std::move(conteggio));
        if (!colonneIvate_.empty()) scritte.emplace_back(TableTesto.SegnoRiga(r), std::move(scritta));
    }
    long double somma = 0;
    const std::vector<bool> contate =
        RigheContate(conteggi, articoloKit([&articoli](size_t n) { return articoli[n]; }));
    for (size_t n = 0; n < conteggi.size(); ++n)
        if (contate[n]) somma += conteggi[n].Importo;

    TAmbitoScrittura ambito(db_, tr_, imp_.FileErrore, QString(),
                            imp_.ConfermaAlSalvataggio ? TAmbitoScrittura::Chiusura::Commit
                                                       : TAmbitoScrittura::Chiusura::Parte);
    // A statement whose failure has a file of its own is written there too.
    // Each of the save's statements stays prepared from one save to the next
    // (a run storing many documents prepares them once).
    auto esegui = [&](const char* chiave, const QString& sql, const ParametriSql& parametri, const QString& file) {
        try {
            ambito.Esegui(*IstruzionePreparata(QLatin1String(chiave)), sql, parametri);
        } catch (const ErroreScrittura& e) {
            if (!file.isEmpty()) scriviFileErrore(imp_.CartellaFileErrore, file, e.testo(), sql, parametri);
            throw;
        }
    };
    try {
        // Deletion comes before the insertions: the new rows carry the same document key and would
        // otherwise be deleted with the old ones.
        esegui("Memorizza.Eliminazione",
               QStringLiteral("DELETE FROM ") + nome(imp_.TabellaRighe) + QStringLiteral(" WHERE ") +
                   nome(imp_.ColonnaLegame) + QStringLiteral(" = :ID"),
               {{QStringLiteral("ID"), documento}}, imp_.FileErroreEliminazione);
        for (const ParametriSql& p : righe) esegui("Memorizza.Inserimento", inserimento, p, imp_.FileErroreInserimento);
        if (!imp_.ColonnaTotaleTestata.isEmpty())
            esegui("Memorizza.Totale",
                   TestoAggiornamento(imp_.TabellaTestata, {imp_.ColonnaTotaleTestata}, {QStringLiteral("ID")}),
                   {{imp_.ColonnaTotaleTestata, double(somma)}, {QStringLiteral("ID"), documento}}, QString());
        // The extra steps share the save's write scope and run before Conferma; the first to
        // answer a text ends the save unconfirmed.
        for (const auto& passo : imp_.PassiDopoInserimenti) {
            esito.Errore = passo(ambito, id);
            if (!esito.Errore.isEmpty()) return esito;
        }
        ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        esito.Errore = e.testo();
        dimenticaMemorizza();
        return esito;
    } catch (const plat::DbError& e) {
        esito.Errore = e.text();
        dimenticaMemorizza();
        return esito;
    }
    // The rows as written are the loaded ones from now on.
    if (!colonneIvate_.empty()) {
        // Replacing the remembered values makes a second save without changes write the same
        // stored values again instead of converting the shown ones.
        caricati_.clear();
        tenuto_.Valido = false;
        for (auto& [segno, valori] : scritte) caricati_.insert(segno, std::move(valori));
    }
    // Runs only after the save has succeeded, so a failed one leaves the grid as the user had it.
    // senzaDati was filled in row order, as togliRighe requires.
    togliRighe(senzaDati);
    esito.Imponibile = double(somma);
    return esito;
}

// Puts the total stored in the document's head over the one computed from the rows. With no such
// column configured the totals pass unchanged; a missing head or a NULL gives 0.
TTotaliRighe TRigheDocumento::totaleDaTestata(const QString& id, TTotaliRighe t)
{
    if (imp_.ColonnaTotaleDocumento.isEmpty()) return t;
    const std::shared_ptr<plat::Statement> testata = IstruzionePreparata(QStringLiteral("TotaleDocumento"));
    plat::Statement& st = *testata;
    plat::Transaction& tl = TransazioneCaricamento();
    tl.startIfNeeded();
    st.setTransaction(&tl);
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT ") + nome(imp_.ColonnaTotaleDocumento) + QStringLiteral(" FROM ") +
                          nome(imp_.TabellaTestata) + QStringLiteral(" WHERE ID = :ID"),
                      {{QStringLiteral("ID"), chiave(id)}});
    st.execQuery();
    t.Totali.TotaleDocumento = st.eof() || st.field(0).isNull() ? 0.0 : st.field(0).asFloat();
    st.close();
    return t;
}

QSet<QString> TRigheDocumento::colonneRighe()
{
    if (!colonneRighe_.isEmpty()) return colonneRighe_;
    tr_.startIfNeeded();
    plat::Statement st(&db_, &tr_);
    st.setSql(QStringLiteral("SELECT * FROM ") + nome(imp_.TabellaRighe));
    st.prepare();
    for (int i = 0; i < st.fieldCount(); ++i) colonneRighe_.insert(st.fieldDef(i).name.toUpper());
    return colonneRighe_;
}

namespace {

// The totals' sums, by rate, highest first, the rows without a rate last,
// and the rows' distinct serials: each row added in row order.
class TSommeTotali {
public:
    // The serial is noted before the counted test, so serials of rows that do not count are
    // included in the number. A null one is left out, and a repeated one counts once.
    void Aggiungi(bool contata, double importo, const std::optional<double>& aliquota, double quantita,
                  const QVariant& seriale)
    {
        if (!seriale.isNull()) seriali_.insert(seriale.toString());
        if (!contata) return;
        Somma* s = &senzaAliquota_;
        // No rate and a rate of 0 are kept apart: the former has its own sum and flag, the latter
        // is a key of the map.
        if (!aliquota) righeSenzaAliquota_ = true;
        else s = &perAliquota_[*aliquota];
        s->imponibile += importo;
        s->quantita += quantita;
    }
    TTotaliRighe Totali(double speseTrasporto, double speseImballo) const
    {
        std::vector<TGruppoIva> gruppi;
        for (const auto& [aliquota, s] : perAliquota_)
            gruppi.push_back({double(s.imponibile), aliquota, double(s.quantita)});
        if (righeSenzaAliquota_)
            gruppi.push_back({double(senzaAliquota_.imponibile), 0, double(senzaAliquota_.quantita), true});
        TTotaliRighe t;
        t.Totali = TotaliDaGruppi(gruppi, speseTrasporto, speseImballo);
        t.Seriali = int(seriali_.size());
        return t;
    }

private:
    struct Somma {
        long double imponibile = 0, quantita = 0;
    };
    std::map<double, Somma, std::greater<double>> perAliquota_;
    Somma senzaAliquota_;
    bool righeSenzaAliquota_ = false;
    QSet<QString> seriali_;
};

} // namespace

TTotaliRighe TRigheDocumento::totali(const std::vector<TRigaTotali>& righe, double speseTrasporto,
                                     double speseImballo)
{
    std::vector<TRigaConteggio> conteggi;
    conteggi.reserve(righe.size());
    for (const TRigaTotali& r : righe) conteggi.push_back(r.Conteggio);
    const std::vector<bool> contate = RigheContate(
        conteggi, articoloKit([&righe](size_t n) { return std::pair{righe[n].Codice, righe[n].Estensione}; }));
    TSommeTotali somme;
    for (size_t n = 0; n < righe.size(); ++n) {
        const TRigaTotali& r = righe[n];
        somme.Aggiungi(contate[n], r.Conteggio.Importo, r.Aliquota, r.Quantita, r.Seriale);
    }
    return somme.Totali(speseTrasporto, speseImballo);
}

// Computes the totals from the rows as they are in the archive, not from the table in memory, so
// edits not saved yet are not in them. It also serves TotaliDopoCaricamento when the table lacks
// the amount, quantity or VAT code column.
TTotaliRighe TRigheDocumento::RicalcolaTotaleIvato(const QString& id, double speseTrasporto, double speseImballo)
{
    const QSet<QString> presenti = colonneRighe();
    // The columns read, by role; a role the table lacks reads as empty.
    enum { Codice, Estensione, Descrizione, Quantita, Prezzo, Importo, Note, Seriale, Ruoli };
    const QString ruoli[Ruoli] = {imp_.ColonnaCodice,   imp_.ColonnaEstensione, imp_.ColonnaDescrizione,
                                  imp_.ColonnaQuantita, imp_.ColonnaPrezzo,     imp_.ColonnaImporto,
                                  imp_.ColonnaNote,     imp_.ColonnaSeriale};
    int indice[Ruoli];
    QStringList scelte;
    for (int r = 0; r < Ruoli; ++r) {
        indice[r] = -1;
        if (ruoli[r].isEmpty() || !presenti.contains(ruoli[r].toUpper())) continue;
        indice[r] = int(scelte.size());
        scelte << QStringLiteral("A.") + nome(ruoli[r]);
    }
    // The rate's index is the number of role columns found: with all eight it is 8 and the VAT
    // code follows at 9; with two missing, 6 and 7.
    const int iAliquota = int(scelte.size());
    scelte << QStringLiteral("B.ALIQUOTA") << QStringLiteral("A.") + nome(imp_.ColonnaCodIva);

    tr_.startIfNeeded();
    plat::Statement st(&db_, &tr_);
    // The LEFT JOIN keeps rows whose code is missing or unknown to CODIVA; their rate is null, so
    // they fall in the group without a rate. Row order is needed for the kit groups.
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT ") + scelte.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                          nome(imp_.TabellaRighe) + QStringLiteral(" A LEFT JOIN CODIVA B ON B.CODICE = A.") +
                          nome(imp_.ColonnaCodIva) + QStringLiteral(" WHERE A.") + nome(imp_.ColonnaLegame) +
                          QStringLiteral(" = :ID ORDER BY A.") + nome(imp_.ColonnaNumero),
                      {{QStringLiteral("ID"), chiave(id)}});
    std::vector<TRigaTotali> righe;
    for (st.execQuery(); !st.eof(); st.next()) {
        auto valore = [&](int ruolo) { return indice[ruolo] < 0 ? QVariant() : st.field(indice[ruolo]).v; };
        auto testo = [&](int ruolo) {
            const QVariant v = valore(ruolo);
            return v.isNull() ? QString() : v.toString();
        };
        auto numero = [&](int ruolo) { return indice[ruolo] < 0 ? 0.0 : st.field(indice[ruolo]).asFloat(); };
        TRigaTotali r;
        r.Conteggio.Descrizione = testo(Descrizione);
        r.Conteggio.Importo = numero(Importo);
        r.Conteggio.SenzaDati = ValoriSenzaDati({valore(Codice), valore(Descrizione), valore(Quantita),
                                                 valore(Prezzo), valore(Importo), valore(Note)});
        r.Codice = testo(Codice);
        r.Estensione = testo(Estensione);
        if (!st.field(iAliquota).isNull()) r.Aliquota = st.field(iAliquota).asFloat();
        r.Conteggio.SenzaCodiceIva = st.field(iAliquota + 1).isNull() || st.field(iAliquota + 1).asString().trimmed().isEmpty();
        r.Quantita = numero(Quantita);
        r.Seriale = valore(Seriale);
        righe.push_back(std::move(r));
    }
    st.close();
    return totaleDaTestata(id, totali(righe, speseTrasporto, speseImballo));
}

// Computes the totals from the rows in memory. Counts and amounts come from the load if the table
// has not changed since; otherwise each row is judged again. An empty document skips the rates
// altogether, and aliquoteDeiTotaliLette_ tells whether aliquoteDeiTotali_ was filled by this
// call.
TTotaliRighe TRigheDocumento::TotaliDopoCaricamento(const QString& id, double speseTrasporto, double speseImballo)
{
    plat::MemTable& t = TableTesto;
    const int iImporto = t.fieldIndex(imp_.ColonnaImporto), iQuantita = t.fieldIndex(imp_.ColonnaQuantita);
    const int iCodIva = t.fieldIndex(imp_.ColonnaCodIva);
    aliquoteDeiTotaliLette_ = false;
    if (iImporto < 0 || iQuantita < 0 || iCodIva < 0) return RicalcolaTotaleIvato(id, speseTrasporto, speseImballo);
    if (t.recordCount() == 0) return totaleDaTestata(id, totali({}, speseTrasporto, speseImballo));
    // The rates the load just read for the rows shown VAT-inclusive serve
    // again; otherwise they are read here.
    if (aliquoteDelCaricamento_) aliquoteDeiTotali_ = aliquote_;
    else leggiAliquoteIn(aliquoteDeiTotali_);
    aliquoteDeiTotaliLette_ = true;
    const QHash<QString, std::optional<double>>& aliquote = aliquoteDeiTotali_;

    const int iSeriale = imp_.ColonnaSeriale.isEmpty() ? -1 : t.fieldIndex(imp_.ColonnaSeriale);
    const int iDescrizione = t.fieldIndex(imp_.ColonnaDescrizione);
    const int iCodice = t.fieldIndex(imp_.ColonnaCodice), iEstensione = t.fieldIndex(imp_.ColonnaEstensione);
    TLettoreRighe valore(TableTesto);
    auto testo = [&valore](int n, int i) { return i >= 0 ? testoDi(valore(n, i)) : QString(); };
    const plat::FieldType tipoQuantita = t.fieldDef(iQuantita).type;
    // A document repeats a few VAT codes: each code's rate is looked up
    // once, the rows after it with the same code (of the same type) take it
    // from the codes met so far.
    std::vector<std::pair<QVariant, std::optional<double>>> codiciVisti;
    auto aliquotaDi = [&](const QVariant& codice, bool senzaCodice) -> std::optional<double> {
        for (const auto& [c, a] : codiciVisti)
            if (c.metaType() == codice.metaType() && c == codice) return a;
        const std::optional<double> a = aliquote.value(senzaCodice ? QString() : testoDi(codice).trimmed());
        // Past sixteen codes the list stops growing, which bounds the search; further codes are
        // looked up in the hash each time.
        if (codiciVisti.size() < 16) codiciVisti.emplace_back(codice, a);
        return a;
    };
    const TConteggioCaricato& k = conteggioCaricato_;
    // A later append, post or removal raises the version, and an open edit changes the state;
    // either one sends the count to the slower path below.
    if (k.Valido && k.Versione == TableTesto.Versione && TableTesto.state() == plat::Dataset::Browse &&
        k.Contate.size() == size_t(t.recordCount())) {
        // The stored rows as the load left them stand in the table: which
        // count and their amounts are the load's; each row adds its rate,
        // quantity and serial.
        TSommeTotali somme;
        for (int n = 0; n < t.recordCount(); ++n) {
            const QVariant& codice = valore(n, iCodIva);
            std::optional<double> aliquota;
            if (!codice.isNull()) aliquota = aliquotaDi(codice, vuoto(codice));
            const double q = plat::Value{valore(n, iQuantita), tipoQuantita}.asFloat();
            somme.Aggiungi(k.Contate[size_t(n)] != 0, k.Importi[size_t(n)], aliquota, q,
                           iSeriale >= 0 ? valore(n, iSeriale) : QVariant());
        }
        return totaleDaTestata(id, somme.Totali(speseTrasporto, speseImballo));
    }
    std::vector<TRigaTotali> righe;
    righe.reserve(size_t(t.recordCount()));
    for (int n = 0; n < t.recordCount(); ++n) {
        TRigaTotali r;
        r.Conteggio.Descrizione = testo(n, iDescrizione);
        // As stored: rows shown VAT-inclusive hold their stored values.
        r.Conteggio.Importo = importoNettoDi([&](int i) -> const QVariant& { return valore(n, i); }, valore.Segno(n));
        r.Conteggio.SenzaDati = std::all_of(colonneDati_.begin(), colonneDati_.end(), [&](int i) { return vuoto(valore(n, i)); });
        r.Codice = testo(n, iCodice);
        r.Estensione = testo(n, iEstensione);
        // Outside browsing this refers to the reader's one copy, so it is used up before the next
        // value is read.
        const QVariant& codice = valore(n, iCodIva);
        r.Conteggio.SenzaCodiceIva = vuoto(codice);
        if (!codice.isNull()) r.Aliquota = aliquotaDi(codice, r.Conteggio.SenzaCodiceIva);
        r.Quantita = plat::Value{valore(n, iQuantita), tipoQuantita}.asFloat();
        if (iSeriale >= 0) r.Seriale = valore(n, iSeriale);
        righe.push_back(std::move(r));
    }
    return totaleDaTestata(id, totali(righe, speseTrasporto, speseImballo));
}

} // namespace warf
