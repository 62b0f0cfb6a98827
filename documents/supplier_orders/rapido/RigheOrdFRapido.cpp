// The row pipeline of the quick rows of a supplier order.
#include "documents/supplier_orders/rapido/RigheOrdFRapido.h"

#include <algorithm>

#include <QDate>
#include <QStringList>
#include <QVariant>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Stands in for the apostrophe in the description and notes that InserisciRiga stores. It is one
// character for one character, so a text already cut to its column's length still fits after the
// replacement.
const QChar kApiceStampato(0x00B4);

// A statement prepared on first use and run again with new values.
class Istruzione {
public:
    // Only keeps the text: nothing reaches the archive until the first run, so a holder can build
    // several of these and pay only for those it uses.
    Istruzione(plat::Database* db, plat::Transaction* tr, QString sql) : s_(db, tr), sql_(std::move(sql)) {}
    // Runs with the values (unnamed ones null); the first row current, eof() without.
    plat::Statement& esegui(const std::vector<std::pair<QString, QVariant>>& valori)
    {
        // The transaction is checked at each run, not only at the first, because the object may
        // outlive a commit or rollback made between two runs.
        s_.transaction()->startIfNeeded();
        if (!s_.prepared()) {
            s_.setSql(sql_);
            s_.prepare();
        }
        // The cursor of the previous run is closed and its values dropped before the new ones are
        // set, so nothing of the last article leaks into this one. The statement returned is the
        // same object each time: a caller must copy what it needs before running the same
        // Istruzione again.
        s_.close();
        s_.clearParams();
        for (const auto& [nome, v] : valori) s_.setParam(nome, v);
        s_.execQuery();
        return s_;
    }

private:
    plat::Statement s_;
    QString sql_;
};

// Null and blank both come out as an empty text, so the isEmpty tests further on cover the two
// cases alike.
QString testo(const plat::Statement& s, int i) { return s.field(i).isNull() ? QString() : s.field(i).asString().trimmed(); }
double numero(const plat::Statement& s, int i) { return s.field(i).isNull() ? 0 : s.field(i).asFloat(); }
// Goes through the text of the field, so content that is not a whole number gives 0, the same as
// null.
int intero(const plat::Statement& s, int i) { return s.field(i).isNull() ? 0 : s.field(i).asString().trimmed().toInt(); }

// Only "1", blanks around it aside, counts as on; an empty setting or any other value is off.
bool acceso(TDataModuleLert& m, const char* nome) { return m.ValoreTabX(QString::fromLatin1(nome), false).trimmed() == QLatin1String("1"); }

// The read-committed transaction of the price-list archive: each read sees
// what was committed there, with no restart between reads.
std::unique_ptr<plat::Transaction> transazioneListino(TTabXForm* ctx)
{
    auto t = std::make_unique<plat::Transaction>(&ctx->IBDatabase2);
    t->params = QStringList{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                            QStringLiteral("read")};
    return t;
}

// Called from the destructors of the Istruzioni structures, where an escaping exception would end
// the program, so a failed commit is dropped here. The transaction is opened for reading only, so
// no written data hangs on this commit.
void chiudiTransazione(std::unique_ptr<plat::Transaction>& t)
{
    if (!t) return;
    try {
        if (t->inTransaction()) t->commit();
    } catch (const std::exception&) {
    }
}

// These three turn the "nothing" value of a row field into NULL for the insert. A zero typed on
// purpose and a number never set are therefore stored alike.
QVariant testoONull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QVariant numeroONull(double v) { return v == 0 ? QVariant() : QVariant(v); }
QVariant interoONull(int v) { return v == 0 ? QVariant() : QVariant(v); }

// The order's supplier joined to its register row: the columns asked.
struct DatiFornitore {
    QString Codice;
    std::vector<QString> Colonne;
};

// The column names are pasted into the SQL text, so they must be fixed names of FORNITO columns,
// never data. Colonne has one entry for each name asked, in the same order, even when the order
// does not exist: the constructors index it without checking. With the left join, an order whose
// supplier has no register row still gives the supplier code, with empty columns.
DatiFornitore leggiFornitore(TTabXForm* ctx, const QString& idOrdine, const QStringList& colonne)
{
    QStringList sel{QStringLiteral("O.CODICECLIENTE")};
    for (const QString& c : colonne) sel << QStringLiteral("F.") + c;
    plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ctx->IBTransaction1.startIfNeeded();
    s.setSql(QStringLiteral("SELECT ") + sel.join(QStringLiteral(", ")) +
             QStringLiteral(" FROM ORDF O LEFT JOIN FORNITO F ON F.CODICE = O.CODICECLIENTE WHERE O.ID = :ID"));
    s.setParam(QStringLiteral("ID"), idOrdine.toLongLong());
    s.execQuery();
    DatiFornitore f;
    if (s.eof()) {
        f.Colonne.resize(size_t(colonne.size()));
        return f;
    }
    f.Codice = testo(s, 0);
    // Field 0 is the supplier code, so the column asked at place i is read from field i + 1.
    // Values are left untrimmed here; a caller that needs them trimmed does it itself.
    for (int i = 0; i < colonne.size(); ++i) f.Colonne.push_back(s.field(i + 1).isNull() ? QString() : s.field(i + 1).asString());
    s.close();
    return f;
}

// Shared by the lookups by code and by code 2, which append their condition after WHERE.
// copiaArticolo reads these columns by position, so a column added or moved here must be changed
// there too.
const QString kColonneArticolo = QStringLiteral(
    "SELECT CODICE, ESTENSIONE, CODICE2, DESCRIZIONE1, DESCRIZIONE2, UDM, CODIVA, PREZZOLISTINOFORNITORE, SCONTO1, "
    "SCONTO2, SCONTO3, PREZZOACQUISTONETTO, NOTE, STATUS FROM ANAMAG WHERE ");

} // namespace

// ---------------------------------------------------------------- rows

void InizializzaRigaOrdFRapido(TRigaOrdFRapido& riga) { riga = TRigaOrdFRapido(); }

// Note is left whole, as its column has no limit. Cutting twice changes nothing, which lets both
// Componi and InserisciRiga call it.
void TagliaRigaOrdFRapido(TRigaOrdFRapido& r)
{
    r.CodiceArticolo.truncate(30);
    r.Estensione.truncate(3);
    r.Codice2.truncate(30);
    r.Descrizione.truncate(50);
    r.Udm.truncate(4);
}

TRigaOrdFRapido& TListRigheOrdFRapido::NuovaRiga()
{
    // Each row is allocated on its own, so a reference returned earlier stays good when the vector
    // grows; only Clear or the end of the list ends it. Componi relies on this when it adds
    // description rows after the article row.
    righe_.push_back(std::make_unique<TRigaOrdFRapido>());
    return *righe_.back();
}

// ---------------------------------------------------------------- article lookups

struct TOrdF_AgganciaArticolo::Istruzioni {
    Istruzioni(TTabXForm* ctx)
        : listino(transazioneListino(ctx)),
          perCodice(&ctx->IBDatabase1, &ctx->IBTransaction1,
                    kColonneArticolo + QStringLiteral("CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :ESTENSIONE")),
          perCodice2(&ctx->IBDatabase1, &ctx->IBTransaction1, kColonneArticolo + QStringLiteral("CODICE2 = :CODICE2")),
          daListino(&ctx->IBDatabase2, listino.get(),
                    QStringLiteral("SELECT ID, CODICE, ESTENSIONE FROM LISTINO WHERE CODICEART2 = :CODICEART2 AND "
                                   "CODICEFORN = :CODICEFORN"))
    {
    }
    // The commit runs while the statements still exist. The members are then destroyed in reverse
    // order, so daListino goes before the transaction it uses.
    ~Istruzioni() { chiudiTransazione(listino); }
    // Must stay declared before the statements: members are built in declaration order, and
    // daListino takes its pointer from here.
    std::unique_ptr<plat::Transaction> listino;
    Istruzione perCodice, perCodice2, daListino;
};

TOrdF_AgganciaArticolo::TOrdF_AgganciaArticolo(TDataModuleLert& modulo) : modulo_(modulo)
{
    // The settings are read once, so a switch changed later has effect only on a new object.
    SegnalaInesistenti = acceso(modulo, "ControlloTestoDoc1");
    TipoArticoloListino = modulo.ValoreTabX(QStringLiteral("TipoArtDefListAna"), false).trimmed();
    if (TipoArticoloListino.isEmpty()) TipoArticoloListino = QStringLiteral("C");
}

TOrdF_AgganciaArticolo::~TOrdF_AgganciaArticolo() = default;

void TOrdF_AgganciaArticolo::Azzera()
{
    DatiArticolo = TDatiArticoloOrdF();
    Messaggio.clear();
}

namespace {

// The numbers are the positions in kColonneArticolo, from 0 for CODICE to 13 for STATUS. Codes and
// unit are trimmed, while the two descriptions and the notes keep their blanks.
void copiaArticolo(const plat::Statement& s, TDatiArticoloOrdF& a)
{
    a.Codice = testo(s, 0);
    a.Estensione = testo(s, 1);
    a.Codice2 = testo(s, 2);
    a.Descrizione1 = s.field(3).isNull() ? QString() : s.field(3).asString();
    a.Descrizione2 = s.field(4).isNull() ? QString() : s.field(4).asString();
    a.Udm = testo(s, 5);
    a.CodIva = intero(s, 6);
    a.PrezzoListinoFornitore = numero(s, 7);
    a.Sconto1 = numero(s, 8);
    a.Sconto2 = numero(s, 9);
    a.Sconto3 = numero(s, 10);
    a.PrezzoAcquistoNetto = numero(s, 11);
    a.Note = s.field(12).isNull() ? QString() : s.field(12).asString();
    a.Bloccato = intero(s, 13) == 1;
}

QString virgolette(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

} // namespace

bool TOrdF_AgganciaArticolo::AgganciaPerCodice(const QString& codice, const QString& estensione)
{
    Azzera();
    if (!istruzioni_) istruzioni_ = std::make_unique<Istruzioni>(modulo_.Contesto());
    plat::Statement& s = istruzioni_->perCodice.esegui(
        {{QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), estensione}});
    const bool trovato = !s.eof();
    // The data are copied for a blocked article too: AgganciaDaListino tells a blocked article
    // from a missing one by DatiArticolo.Codice being filled. Emptying them on refusal would make
    // it offer to create an article that already exists.
    if (trovato) copiaArticolo(s, DatiArticolo);
    s.close();
    // The wording depends on the extension: code A1 alone gives Articolo "A1" bloccato, while with
    // extension X it gives Articolo cod. "A1" est. "X" bloccato.
    auto messaggio = [&](const char* esito) {
        return estensione.isEmpty()
                   ? QStringLiteral("Articolo ") + virgolette(codice) + QLatin1Char(' ') + QLatin1String(esito)
                   : QStringLiteral("Articolo cod. ") + virgolette(codice) + QStringLiteral(" est. ") + virgolette(estensione) +
                         QLatin1Char(' ') + QLatin1String(esito);
    };
    if (trovato && !DatiArticolo.Bloccato) return true;
    if (trovato)
        Messaggio = messaggio("bloccato");
    else if (SegnalaInesistenti)
        Messaggio = messaggio("inesistente");
    return false;
}

// Only the first row returned is read. True does not by itself mean that an article was found:
// with SegnalaInesistenti off a missing code 2 is accepted too, so the caller must look at
// DatiArticolo.Codice before using the data.
bool TOrdF_AgganciaArticolo::AgganciaPerCodice2(const QString& codice2)
{
    Azzera();
    if (!istruzioni_) istruzioni_ = std::make_unique<Istruzioni>(modulo_.Contesto());
    plat::Statement& s = istruzioni_->perCodice2.esegui({{QStringLiteral("CODICE2"), codice2}});
    const bool trovato = !s.eof();
    if (trovato) copiaArticolo(s, DatiArticolo);
    s.close();
    const QString nome = QStringLiteral("Articolo cod.2 ") + virgolette(codice2);
    if (trovato && !DatiArticolo.Bloccato) return true;
    if (trovato) {
        Messaggio = nome + QStringLiteral(" bloccato");
        return false;
    }
    if (!SegnalaInesistenti) {
        DatiArticolo = TDatiArticoloOrdF();
        return true;
    }
    Messaggio = nome + QStringLiteral(" inesistente");
    return false;
}

bool TOrdF_AgganciaArticolo::AgganciaDaListino(const QString& codice2, const QString& fornitore)
{
    Azzera();
    if (!istruzioni_) istruzioni_ = std::make_unique<Istruzioni>(modulo_.Contesto());
    plat::Statement& s = istruzioni_->daListino.esegui(
        {{QStringLiteral("CODICEART2"), codice2}, {QStringLiteral("CODICEFORN"), fornitore}});
    // Azzera has already cleared the message, so a code absent from the supplier's list is refused
    // silently and the caller decides what to tell the user.
    if (s.eof()) return false;
    // The three values are copied out and the cursor closed before going on, so it does not stay
    // open while the user answers the question below.
    const qint64 idRiga = s.field(0).asInt64();
    const QString codice = testo(s, 1);
    QString estensione = testo(s, 2);
    s.close();
    if (AgganciaPerCodice(codice, estensione)) return true;
    // A blocked article is in the register: it stays refused, with its message.
    if (!DatiArticolo.Codice.isEmpty()) return false;
    if (!Conferma(QStringLiteral("Attenzione: articolo ") + codice + QLatin1Char(' ') + estensione +
                  QStringLiteral(" non presente in") + QStringLiteral("anagrafica. Caricarlo in magazzino?")))
        return false;
    qint64 nuovoId = 0;
    QString messaggio;
    // The article joins the caller's transaction: committed or undone with the rows.
    const bool creato = modulo_.ModuloMagazzino->RiversaArtListinoInAnaMag(idRiga, codice, TipoArticoloListino, estensione,
                                                                           nuovoId, messaggio, false);
    // The order matters: Azzera also empties Messaggio, so the reason given by the warehouse
    // module is stored after it. It replaces the "inesistente" text the lookup may have left.
    if (!creato) {
        Azzera();
        Messaggio = messaggio;
        return false;
    }
    // The creation does not fill DatiArticolo, so the article is read back from the register. This
    // also applies the blocked check to the new article.
    return AgganciaPerCodice(codice, estensione);
}

// ---------------------------------------------------------------- prices

// The price-list reads sort their few rows of the code by "ID + 0": ordered
// by plain ID the engine walks the whole key index up to the first match,
// a read that grows with the list.
struct TOrdF_ImportiRiga::Istruzioni {
    // The date condition enters the SQL text only with a positive number of days, and dataLimite
    // is set under the same test. Calcola binds DATALIMITE only when that date is valid, so the
    // two tests must stay equal: otherwise the text and its parameters would disagree. With 30
    // days on 31 March the limit is 1 March, that day included. Among the movements left, the
    // latest date wins, then the highest ID.
    Istruzioni(TTabXForm* ctx, int giorniValidita)
        : listino(transazioneListino(ctx)),
          daListino(&ctx->IBDatabase2, listino.get(),
                    QStringLiteral("SELECT FIRST 1 COALESCE(PRACQNETTO, 0), COALESCE(PRLISTINO, 0), SCONTO1, SCONTO2, SCONTO3 "
                                   "FROM LISTINO WHERE COALESCE(CODICEFORN, '') = :FORNITORE AND CODICE = :CODICE AND "
                                   "COALESCE(ESTENSIONE, '') = :ESTENSIONE AND COALESCE(CODICEART2, '') = :CODICE2 "
                                   "ORDER BY ID + 0")),
          daMovMag(&ctx->IBDatabase1, &ctx->IBTransaction1,
                   QStringLiteral("SELECT FIRST 1 M.PREZZO FROM MOVMAG M JOIN CAUMAG1 C ON M.CAUSALE = C.CODICE "
                                  "WHERE M.CODICEFORNITORE = :FORNITORE AND M.CODICEARTICOLO = :CODICE AND "
                                  "COALESCE(M.ESTENSIONECODICEART, '') = :ESTENSIONE AND M.PREZZO > 0 AND C.PERSONA = 'F'") +
                       (giorniValidita > 0 ? QStringLiteral(" AND M.DATA >= :DATALIMITE") : QString()) +
                       QStringLiteral(" ORDER BY M.DATA DESC, M.ID DESC")),
          fasce(&ctx->IBDatabase1, &ctx->IBTransaction1,
                QStringLiteral("SELECT FIRST 1 PREZZONETTO, SCONTOUNO, SCONTODUE, SCONTOTRE FROM "
                               "TROVAPREZZICONSCONTI(:FASCIA, :ARTICOLO, :ESTENSIONE, :QUANTITA, CURRENT_DATE)"))
    {
        // The limit is fixed once, for the whole import.
        if (giorniValidita > 0) dataLimite = QDate::currentDate().addDays(-giorniValidita);
    }
    ~Istruzioni() { chiudiTransazione(listino); }
    std::unique_ptr<plat::Transaction> listino;
    Istruzione daListino, daMovMag, fasce;
    QDate dataLimite;
};

TOrdF_ImportiRiga::TOrdF_ImportiRiga(const QString& idOrdine, TDataModuleLert& modulo) : modulo_(modulo)
{
    const DatiFornitore f = leggiFornitore(modulo.Contesto(), idOrdine, {QStringLiteral("TIPOPREZZO")});
    Fornitore = f.Codice;
    TipoPrezzo = f.Colonne[0].trimmed();
    FasceFornitore = acceso(modulo, "DocAbilitaFasceFornito");
    for (int i = 0; i < 3; ++i) {
        // An empty or non-numeric setting converts to 0 and so falls to the price list. For
        // example "2", "" and "1" give register, price list, last movement.
        const int p = modulo.ValoreTabX(QStringLiteral("AggancioOrdFPriorita%1").arg(i + 1), false).trimmed().toInt();
        Priorita[i] = p == 1 ? Fonte::DaMovMag : p == 2 ? Fonte::DaAnaMag : Fonte::DaListino;
    }
}

TOrdF_ImportiRiga::~TOrdF_ImportiRiga() = default;

bool TOrdF_ImportiRiga::CalcolaImporti(const TDatiArticoloOrdF& articolo, double quantita)
{
    Prezzo = Sconto1 = Sconto2 = Sconto3 = 0;
    // A source named twice gives the same answer: it is asked once.
    for (int i = 0; i < 3; ++i) {
        // Looks for the source among the places before i. With priorities 1, 1, 2 the second place
        // is skipped and the register is asked next.
        if (std::find(Priorita, Priorita + i, Priorita[i]) != Priorita + i) continue;
        if (Calcola(Priorita[i], articolo, quantita)) return true;
    }
    return false;
}

// A false answer leaves the result fields as they were. CalcolaImporti zeroes them first; a caller
// coming here directly must do so itself, or it may read the price of the previous article.
bool TOrdF_ImportiRiga::Calcola(Fonte fonte, const TDatiArticoloOrdF& a, double quantita)
{
    if (!istruzioni_) {
        bool ok = false;
        // Read only when the first price is asked. Text that is not a number, zero and negative
        // values all mean no date limit.
        const int giorni = modulo_.ValoreTabX(QStringLiteral("AggancioOrdFValiditaData"), false).trimmed().toInt(&ok);
        istruzioni_ = std::make_unique<Istruzioni>(modulo_.Contesto(), ok ? giorni : 0);
    }
    Istruzioni& is = *istruzioni_;
    switch (fonte) {
    case Fonte::DaListino: {
        plat::Statement& s = is.daListino.esegui({{QStringLiteral("FORNITORE"), Fornitore},
                                                  {QStringLiteral("CODICE"), a.Codice},
                                                  {QStringLiteral("ESTENSIONE"), a.Estensione},
                                                  {QStringLiteral("CODICE2"), a.Codice2}});
        if (s.eof()) return false;
        const double netto = numero(s, 0), lordo = numero(s, 1);
        const double s1 = numero(s, 2), s2 = numero(s, 3), s3 = numero(s, 4);
        s.close();
        // The list price wins and brings its discounts; the net price serves only when the list
        // price is 0, and then without discounts. List 100, net 80, discount 20 gives 100 with 20;
        // list 0, net 80 gives 80 with none. With both at 0 the source fails and the next priority
        // is tried.
        if (lordo != 0) {
            Prezzo = lordo;
            Sconto1 = s1;
            Sconto2 = s2;
            Sconto3 = s3;
            return true;
        }
        if (netto != 0) {
            Prezzo = netto;
            Sconto1 = Sconto2 = Sconto3 = 0;
            return true;
        }
        return false;
    }
    case Fonte::DaMovMag: {
        std::vector<std::pair<QString, QVariant>> v{{QStringLiteral("FORNITORE"), Fornitore},
                                                    {QStringLiteral("CODICE"), a.Codice},
                                                    {QStringLiteral("ESTENSIONE"), a.Estensione}};
        // Added only when the statement was built with the date condition.
        if (is.dataLimite.isValid()) v.push_back({QStringLiteral("DATALIMITE"), is.dataLimite});
        plat::Statement& s = is.daMovMag.esegui(v);
        if (s.eof()) return false;
        Prezzo = numero(s, 0);
        Sconto1 = Sconto2 = Sconto3 = 0;
        s.close();
        return true;
    }
    case Fonte::DaAnaMag:
        if (FasceFornitore) {
            bool ok = false;
            // A price type that is not a whole number is passed as a NULL band rather than as band
            // 0.
            const int fascia = TipoPrezzo.toInt(&ok);
            plat::Statement& s = is.fasce.esegui({{QStringLiteral("FASCIA"), ok ? QVariant(fascia) : QVariant()},
                                                  {QStringLiteral("ARTICOLO"), a.Codice},
                                                  {QStringLiteral("ESTENSIONE"), a.Estensione},
                                                  {QStringLiteral("QUANTITA"), quantita}});
            if (s.eof()) return false;
            Prezzo = numero(s, 0);
            Sconto1 = numero(s, 1);
            Sconto2 = numero(s, 2);
            Sconto3 = numero(s, 3);
            s.close();
            return true;
        }
        // Without supplier bands this source succeeds even when both prices are 0, so priorities
        // placed after it are not reached. With priorities 2, 1, 3 neither the movements nor the
        // price list are asked.
        if (a.PrezzoListinoFornitore != 0) {
            Prezzo = a.PrezzoListinoFornitore;
            Sconto1 = a.Sconto1;
            Sconto2 = a.Sconto2;
            Sconto3 = a.Sconto3;
        } else {
            Prezzo = a.PrezzoAcquistoNetto;
            Sconto1 = Sconto2 = Sconto3 = 0;
        }
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- composition

struct TOrdF_ComponiRighe::Istruzioni {
    explicit Istruzioni(TTabXForm* ctx)
        : listino(transazioneListino(ctx)),
          codice2(&ctx->IBDatabase2, listino.get(),
                  QStringLiteral("SELECT FIRST 1 CODICEART2 FROM LISTINO WHERE COALESCE(CODICEFORN, '') = :FORNITORE AND "
                                 "CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :ESTENSIONE AND "
                                 "(DATAINIZIOVALIDITA IS NULL OR DATAINIZIOVALIDITA <= CURRENT_DATE) AND "
                                 "(DATAFINEVALIDITA IS NULL OR DATAFINEVALIDITA >= CURRENT_DATE) ORDER BY ID + 0"))
    {
    }
    ~Istruzioni() { chiudiTransazione(listino); }
    std::unique_ptr<plat::Transaction> listino;
    Istruzione codice2;
};

TOrdF_ComponiRighe::TOrdF_ComponiRighe(const QString& idOrdine, TDataModuleLert& modulo) : modulo_(modulo)
{
    const DatiFornitore f =
        leggiFornitore(modulo.Contesto(), idOrdine, {QStringLiteral("CODIVAABITUALE"), QStringLiteral("NOTETECNICHE")});
    Fornitore = f.Codice;
    // Missing or non-numeric text gives 0, which makes Componi use the article's own VAT code.
    CodIvaAbituale = f.Colonne[0].trimmed().toInt();
    Descrizione2NeiDoc = f.Colonne[1].toUpper().contains(QStringLiteral("<DESCRIZIONE2 NEI DOC=SI>"));
    PrioritaListino = acceso(modulo, "PrioritaListino");
    Qta1Auto = acceso(modulo, "Qta1Auto");
    TagRiportoNoteArt = acceso(modulo, "AbilitaTagRiportoNoteArt");
}

TOrdF_ComponiRighe::~TOrdF_ComponiRighe() = default;

void TOrdF_ComponiRighe::Componi(const TDatiArticoloOrdF& a, const TOrdF_ImportiRiga& importi, double quantita,
                                 TListRigheOrdFRapido& righe)
{
    righe.Clear();
    TRigaOrdFRapido& r = righe.NuovaRiga();
    r.CodiceArticolo = a.Codice;
    r.Estensione = a.Estensione;
    if (PrioritaListino) {
        // With the price list in priority, the code 2 comes from a list row valid today, open
        // dates counting as valid. When there is none the field stays empty: the article's own
        // code 2 is not used instead.
        if (!istruzioni_) istruzioni_ = std::make_unique<Istruzioni>(modulo_.Contesto());
            plat::Statement& s = istruzioni_->codice2.esegui({{QStringLiteral("FORNITORE"), Fornitore},
                                                          {QStringLiteral("CODICE"), a.Codice},
                                                          {QStringLiteral("ESTENSIONE"), a.Estensione}});
        r.Codice2 = s.eof() ? QString() : testo(s, 0);
        s.close();
    } else {
        r.Codice2 = a.Codice2;
    }
    r.Descrizione = Descrizione2NeiDoc ? a.Descrizione2 : a.Descrizione1;
    r.Udm = a.Udm;
    // A quantity given by the caller is kept as it is, negative ones included. Only 0 is replaced,
    // by 1 when Qta1Auto is on.
    r.Quantita = quantita != 0 ? quantita : Qta1Auto ? 1 : 0;
    r.CodIva = CodIvaAbituale > 0 ? CodIvaAbituale : a.CodIva;
    r.Prezzo = importi.Prezzo;
    r.Sconto1 = importi.Sconto1;
    r.Sconto2 = importi.Sconto2;
    r.Sconto3 = importi.Sconto3;
    TagliaRigaOrdFRapido(r);
    if (!TagRiportoNoteArt || a.Note.isEmpty()) return;
    // The additional description between its two tags, in lines of 50.
    const QString nota = QString(a.Note).remove(QLatin1Char('\n'));
    const QString apertura = QStringLiteral("<DESCRAGG>"), chiusura = QStringLiteral("</DESCRAGG>");
    const int inizio = nota.indexOf(apertura, 0, Qt::CaseInsensitive);
    const int fine = nota.indexOf(chiusura, 0, Qt::CaseInsensitive);
    // Skips the additional description when a tag is missing or the first closing tag comes before
    // the end of the opening one. For <DESCRAGG>Rosso</DESCRAGG> the opening is at 0 and 10 long,
    // the closing at 15, so the 5 characters from 10 on are taken.
    if (inizio < 0 || fine < 0 || fine < inizio + apertura.size()) return;
    QStringList linee;
    modulo_.DividiTesto(nota.mid(inizio + apertura.size(), fine - inizio - apertura.size()), 50, linee);
    for (const QString& l : linee) {
        // A description row carries no article, quantity or price; the insert stores those fields
        // as NULL. The mark in the notes tells it from an article row.
        TRigaOrdFRapido& d = righe.NuovaRiga();
        d.Descrizione = l.left(50);
        d.Note = QStringLiteral("<DESC. AGG.>");
    }
}

// ---------------------------------------------------------------- insert

struct TOrdF_InserisciRighe::Istruzioni {
    // The amount is price times quantity, reduced by each discount in turn: 10 x 3 with discounts
    // 10 and 5 gives 30 x 0.90 x 0.95 = 25.65. A NULL discount counts as 0, but a NULL price or
    // quantity makes the amount NULL, as happens for the description rows.
    explicit Istruzioni(TTabXForm* ctx)
        : inserimento(&ctx->IBDatabase1, &ctx->IBTransaction1,
                      QStringLiteral(
                          "INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, "
                          "CODICEARTICOLOCLIFOR, DESCRIZIONE, UDM, QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, SCONTO2, "
                          "SCONTO3, IMPORTO, CODIVA, NOTE) "
                          "VALUES (:CODICEDOCUMENTO, :NRIGA, :CODICEARTICOLO, :ESTENSIONECODICE, :CODICEARTICOLOCLIFOR, "
                          ":DESCRIZIONE, :UDM, :QUANTITAINCIFRE, :PREZZOUNITARIO, :SCONTO1, :SCONTO2, :SCONTO3, "
                          "(CAST(:PREZZOUNITARIO AS DOUBLE PRECISION))*(CAST(:QUANTITAINCIFRE AS DOUBLE PRECISION))"
                          "*(1-COALESCE(CAST(:SCONTO1 AS DOUBLE PRECISION),0)/100)"
                          "*(1-COALESCE(CAST(:SCONTO2 AS DOUBLE PRECISION),0)/100)"
                          "*(1-COALESCE(CAST(:SCONTO3 AS DOUBLE PRECISION),0)/100), :CODIVA, :NOTE)"))
    {
    }
    Istruzione inserimento;
};

TOrdF_InserisciRighe::TOrdF_InserisciRighe(const QString& idOrdine, TDataModuleLert& modulo)
    : IdOrdine(idOrdine), modulo_(modulo)
{
    TTabXForm* ctx = modulo.Contesto();
    plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ctx->IBTransaction1.startIfNeeded();
    s.setSql(QStringLiteral("SELECT COALESCE(MAX(NRIGA), 0) FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID"));
    s.setParam(QStringLiteral("ID"), idOrdine.toLongLong());
    s.execQuery();
    // The highest number counts, not how many rows there are: after rows 1, 2 and 5 the next is 6.
    // It is read once and then counted in memory, so rows added by other means during this
    // object's life are not seen.
    UltimaRiga = s.eof() ? 0 : s.field(0).asInteger();
    s.close();
}

TOrdF_InserisciRighe::~TOrdF_InserisciRighe() = default;

void TOrdF_InserisciRighe::InserisciRiga(const TRigaOrdFRapido& riga)
{
    if (!istruzioni_) istruzioni_ = std::make_unique<Istruzioni>(modulo_.Contesto());
    // Works on a copy, so the caller's row keeps its full texts and its apostrophes.
    TRigaOrdFRapido r = riga;
    TagliaRigaOrdFRapido(r);
    r.Descrizione.replace(QLatin1Char('\''), kApiceStampato);
    r.Note.replace(QLatin1Char('\''), kApiceStampato);
    try {
        istruzioni_->inserimento.esegui({{QStringLiteral("CODICEDOCUMENTO"), IdOrdine.toLongLong()},
                                         {QStringLiteral("NRIGA"), UltimaRiga + 1},
                                         {QStringLiteral("CODICEARTICOLO"), testoONull(r.CodiceArticolo)},
                                         {QStringLiteral("ESTENSIONECODICE"), testoONull(r.Estensione)},
                                         {QStringLiteral("CODICEARTICOLOCLIFOR"), testoONull(r.Codice2)},
                                         {QStringLiteral("DESCRIZIONE"), testoONull(r.Descrizione)},
                                         {QStringLiteral("UDM"), testoONull(r.Udm)},
                                         {QStringLiteral("QUANTITAINCIFRE"), numeroONull(r.Quantita)},
                                         {QStringLiteral("PREZZOUNITARIO"), numeroONull(r.Prezzo)},
                                         {QStringLiteral("SCONTO1"), numeroONull(r.Sconto1)},
                                         {QStringLiteral("SCONTO2"), numeroONull(r.Sconto2)},
                                         {QStringLiteral("SCONTO3"), numeroONull(r.Sconto3)},
                                         {QStringLiteral("CODIVA"), interoONull(r.CodIva)},
                                         {QStringLiteral("NOTE"), testoONull(r.Note)}});
    } catch (const plat::DbError& e) {
        throw ErroreDocumento(QStringLiteral("Inserimento riga fallito:\r") + e.text());
    }
    // Reached only after a successful insert, so a failed row uses up no number.
    ++UltimaRiga;
}

void TOrdF_InserisciRighe::InserisciLista(const TListRigheOrdFRapido& righe)
{
    // The first failure stops the list, and the rows before it stay in the open transaction until
    // the caller rolls back. UltimaRiga still counts them: starting from 4, a failure on the third
    // row leaves 6. After a rollback a new object is needed to number from the stored rows again.
    for (int i = 0; i < righe.Count(); ++i) InserisciRiga(righe.Riga(i));
}

} // namespace warf
