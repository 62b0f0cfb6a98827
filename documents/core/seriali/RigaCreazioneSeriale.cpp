/*
 * Answers what a serial's document row, stock, lot and barcode are. The creating row is found in
 * steps: the line's name gives its kind, the kind picks an entry of a fixed list, and that entry
 * supplies the table and column names for the SQL. The free functions work on a statement lent by
 * the caller, while TLettureSeriale keeps its own statements and the lines already read; both
 * build their SQL from the same helpers, so their answers agree. The lot search may also insert,
 * on the caller's transaction. The barcode is composed from its arguments alone, without the
 * database.
 */
#include "documents/core/seriali/RigaCreazioneSeriale.h"

#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// Blank text becomes a null, so that "nothing" has one form in the lot columns, for searching as
// for storing.
QVariant testoONull(const QString& t)
{
    const QString v = t.trimmed();
    return v.isEmpty() ? QVariant() : QVariant(v);
}

} // namespace

// The list is built once and never changes, so pointers to its entries stay valid until the
// program ends. Its names go into SQL text as they stand; the quantity column is the part that
// differs between invoices and the other documents.
const std::vector<TTabellaRigaCreazione>& TabelleRigheCreazione()
{
    static const std::vector<TTabellaRigaCreazione> t = {
        {"FT", "RIGHE", "CODICEFATTURA", "QUANTITA", "FATTURE"},
        {"FCAR", "RIGHEFATTURECAR", "CODICEFATTURA", "QUANTITA", "FATTURECAR"},
        {"DDT", "RIGHEDDT", "CODICEDOCUMENTO", "QUANTITAINCIFRE", "DDT"},
        {"DCAR", "RIGHEDDTCAR", "CODICEDOCUMENTO", "QUANTITAINCIFRE", "DDTCAR"},
        {"ORDC", "RIGHEORDC", "CODICEDOCUMENTO", "QUANTITAINCIFRE", "ORDC"},
        {"ORDF", "RIGHEORDF", "CODICEDOCUMENTO", "QUANTITAINCIFRE", "ORDF"},
        {"CORR", "RCORRISP", "CODICEDOCUMENTO", "QUANTITAINCIFRE", "CORRISP"},
    };
    return t;
}

const TTabellaRigaCreazione* TabellaRigaCreazione(const QString& tipo)
{
    // "dcar " and "DCAR" find the same entry; the kinds in the list must therefore be in capitals.
    const QString k = tipo.trimmed().toUpper();
    for (const TTabellaRigaCreazione& r : TabelleRigheCreazione())
        if (k == QLatin1String(r.Tipo)) return &r;
    return nullptr;
}

namespace {

// The kind and linked warehouse of a line; false when the line is gone.
bool leggiLinea(plat::Statement& s, const QString& linea, QString& tipo, QString& magazzino)
{
    ImpostaIstruzione(s, QStringLiteral("SELECT TIPO, MAGAZZINOCOLLEGATO FROM LINEE WHERE NOME = :NOME"),
                      {{QStringLiteral("NOME"), linea}});
    s.execQuery();
    const bool trovata = !s.eof();
    // When the line is missing, both outputs keep what the caller had in them.
    if (trovata) {
        tipo = s.field(0).asString().trimmed();
        magazzino = s.field(1).isNull() ? QString() : s.field(1).asString().trimmed();
    }
    s.close();
    return trovata;
}

// The creating row's columns, each after `prefisso` (an alias and its dot,
// or nothing); their values are read by valoriRiga.
QString colonneRiga(const TTabellaRigaCreazione& t, const QString& prefisso)
{
    // The order of the four columns is a contract with valoriRiga, which reads them by position.
    // Names cannot be bound as parameters, so those from the list pass through checkedIdentifier.
    return prefisso + QStringLiteral("DESCRIZIONE, ") + prefisso + QStringLiteral("CODICEARTICOLO, ") + prefisso +
           checkedIdentifier(QString::fromLatin1(t.ColonnaQuantita)) + QStringLiteral(", ") + prefisso +
           QStringLiteral("IMPORTO");
}

// The row's key, compared with :ID and :NRIGA.
QString chiaveRiga(const TTabellaRigaCreazione& t, const QString& prefisso)
{
    return prefisso + checkedIdentifier(QString::fromLatin1(t.ColonnaDocumento)) + QStringLiteral(" = :ID AND ") +
           prefisso + QStringLiteral("NRIGA = :NRIGA");
}

QString testoRiga(const TTabellaRigaCreazione& t)
{
    return QStringLiteral("SELECT ") + colonneRiga(t, QString()) + QStringLiteral(" FROM ") +
           checkedIdentifier(QString::fromLatin1(t.Tabella)) + QStringLiteral(" WHERE ") + chiaveRiga(t, QString());
}

// The values of colonneRiga from the field `primo` of the current record.
void valoriRiga(plat::Statement& s, int primo, TRigaCreazione& r)
{
    // `primo` is 0 for the plain row query and 2 for the combined one, where the stock and NRIGA
    // come first. An amount of 50 on a quantity of 4 gives a unit value of 12.5.
    r.Trovata = true;
    r.Descrizione = s.field(primo).asString();
    r.Articolo = s.field(primo + 1).asString().trimmed();
    r.Quantita = s.field(primo + 2).asFloat();
    // A row of quantity 0 has no unit value (the division would fail).
    if (r.Quantita != 0) r.Valore = s.field(primo + 3).asFloat() / r.Quantita;
}

void leggiRiga(plat::Statement& s, const TTabellaRigaCreazione& t, qint64 idDoc, int nRiga, TRigaCreazione& r)
{
    ImpostaIstruzione(s, testoRiga(t), {{QStringLiteral("ID"), idDoc}, {QStringLiteral("NRIGA"), nRiga}});
    s.execQuery();
    // Without a record Trovata stays false, while the kind and warehouse written earlier remain in
    // `r`.
    if (!s.eof()) valoriRiga(s, 0, r);
    s.close();
}

// The serial's own index finds its few movements; "+ 0" keeps the engine
// from also walking the warehouse's index over all of its movements.
const QString kGiacenzaMagazzino = QStringLiteral(
    "SELECT CAST(COALESCE(SUM(A.QUANTITA * B.MOVIMENTAQPRESENTE), 0) AS DECIMAL(15,2)) "
    "FROM MOVMAG A JOIN CAUMAG1 B ON B.CODICE = A.CAUSALE "
    "WHERE A.NUMEROSERIALE = :SERIALE AND A.MAGAZZINO + 0 = :MAGAZZINO");

// A warehouse code as the movements store it; null when it is no number
// (no movement carries it).
QVariant numeroMagazzino(const QString& magazzino)
{
    // "007" gives 7, "A1" and an empty text give null.
    bool numero = false;
    const int mag = magazzino.trimmed().toInt(&numero);
    return numero ? QVariant(mag) : QVariant();
}

// The stock and the creating row in one statement: the row joined to the
// one row of RDB$DATABASE, so that a missing row still gives the stock.
QString testoInformazioni(const TTabellaRigaCreazione& t)
{
    // R.NRIGA tells whether the join found the row: it is null only when there was no match,
    // whereas a description or amount could be null in a row that exists.
    return QStringLiteral("SELECT (") + kGiacenzaMagazzino + QStringLiteral("), R.NRIGA, ") +
           colonneRiga(t, QStringLiteral("R.")) + QStringLiteral(" FROM RDB$DATABASE LEFT JOIN ") +
           checkedIdentifier(QString::fromLatin1(t.Tabella)) + QStringLiteral(" R ON ") +
           chiaveRiga(t, QStringLiteral("R."));
}

} // namespace

TRigaCreazione LeggiRigaCreazione(plat::Statement& s, const QString& linea, qint64 idDoc, int nRiga)
{
    TRigaCreazione r;
    // The kind and warehouse go straight into `r`, so they are returned even when the kind has no
    // rows table or the row is gone.
    if (linea.trimmed().isEmpty() || !leggiLinea(s, linea.trimmed(), r.Tipo, r.MagazzinoLinea)) return r;
    if (const TTabellaRigaCreazione* t = TabellaRigaCreazione(r.Tipo)) leggiRiga(s, *t, idDoc, nRiga, r);
    return r;
}

double GiacenzaTotaleSeriale(const QVariant& qcarTmp, const QVariant& qscarTmp)
{
    // An invalid or null variant counts as 0, so 2.125 loaded and nothing unloaded is rounded from
    // 2.125 to 2.12.
    auto n = [](const QVariant& v) { return v.isNull() || !v.isValid() ? 0.0L : static_cast<long double>(v.toDouble()); };
    return ArrotondaMetaPari(2, n(qcarTmp) - n(qscarTmp));
}

double GiacenzaMagazzinoSeriale(plat::Statement& s, const QString& seriale, const QString& magazzino)
{
    const QVariant mag = numeroMagazzino(magazzino);
    // A code that is no number cannot match a movement, so the answer is 0 without a query.
    if (mag.isNull()) return 0;
    ImpostaIstruzione(s, kGiacenzaMagazzino, {{QStringLiteral("SERIALE"), seriale}, {QStringLiteral("MAGAZZINO"), mag}});
    s.execQuery();
    const double v = s.eof() ? 0 : s.field(0).asFloat();
    s.close();
    return v;
}

// The pointers are kept and used again whenever a statement is made later, so the database and
// transaction must outlive this object.
TLettureSeriale::TLettureSeriale(plat::Database* db, plat::Transaction* tr)
    : db_(db), tr_(tr), linea_(db, tr), giacenza_(db, tr)
{
}

// Reads a line from the database once and then answers from linee_, so a change to its kind or
// warehouse is not seen during the life of this object.
const TTabellaRigaCreazione* TLettureSeriale::linea(const QString& linea, TRigaCreazione& r)
{
    const QString nome = linea.trimmed();
    if (nome.isEmpty()) return nullptr;
    auto l = linee_.find(nome);
    if (l == linee_.end()) {
        QString tipo, magazzino;
        // A line that is gone is asked again next time.
        if (!leggiLinea(linea_, nome, tipo, magazzino)) return nullptr;
        l = linee_.emplace(nome, std::make_pair(tipo, magazzino)).first;
    }
    // Written before the kind is looked up, so a line whose kind has no rows table still reports
    // both.
    r.Tipo = l->second.first;
    r.MagazzinoLinea = l->second.second;
    return TabellaRigaCreazione(r.Tipo);
}

// A map must hold one sort of query only: righe_ and informazioni_ use the same kinds as keys but
// for different SQL. The lookup creates an empty entry, which is filled at once.
plat::Statement& TLettureSeriale::istruzione(std::map<QString, std::unique_ptr<plat::Statement>>& m,
                                             const TTabellaRigaCreazione& t)
{
    std::unique_ptr<plat::Statement>& s = m[QString::fromLatin1(t.Tipo)];
    if (!s) s = std::make_unique<plat::Statement>(db_, tr_);
    return *s;
}

TRigaCreazione TLettureSeriale::RigaCreazione(const QString& linea, qint64 idDoc, int nRiga)
{
    TRigaCreazione r;
    // `this->` is needed because the parameter hides the method of the same name.
    if (const TTabellaRigaCreazione* t = this->linea(linea, r)) leggiRiga(istruzione(righe_, *t), *t, idDoc, nRiga, r);
    return r;
}

TInformazioniSeriale TLettureSeriale::Informazioni(const QString& seriale, const QString& magazzino,
                                                   const QString& linea, qint64 idDoc, int nRiga)
{
    TInformazioniSeriale i;
    const TTabellaRigaCreazione* t = this->linea(linea, i.Riga);
    // With no rows table to join, only the stock is asked for; the row part still carries the kind
    // and warehouse if the line exists.
    if (!t) {
        i.GiacenzaMagazzino = GiacenzaMagazzino(seriale, magazzino);
        return i;
    }
    plat::Statement& s = istruzione(informazioni_, *t);
    // A warehouse that is no number is bound as null: the comparison then matches no movement and
    // the COALESCE gives 0, the same answer GiacenzaMagazzino reaches without a query.
    ImpostaIstruzione(s, testoInformazioni(*t),
                      {{QStringLiteral("SERIALE"), seriale},
                       {QStringLiteral("MAGAZZINO"), numeroMagazzino(magazzino)},
                       {QStringLiteral("ID"), idDoc},
                       {QStringLiteral("NRIGA"), nRiga}});
    s.execQuery();
    if (!s.eof()) {
        i.GiacenzaMagazzino = s.field(0).asFloat();
        // Field 1 is the marker column, so the row's own values start at field 2.
        if (!s.field(1).isNull()) valoriRiga(s, 2, i.Riga);
    }
    s.close();
    return i;
}

double TLettureSeriale::GiacenzaMagazzino(const QString& seriale, const QString& magazzino)
{
    return GiacenzaMagazzinoSeriale(giacenza_, seriale, magazzino);
}

// Searches by the key alone and compares the article afterwards; with the article in the
// condition, a lot code taken by another article would look free and be inserted again.
TLotto TrovaOAggiungiLotto(plat::Statement& s, const TChiaveLotto& chiave, const QString& articolo,
                           const QString& estensione, const QDate& scadenza)
{
    const QVariant fornitore = testoONull(chiave.Fornitore);
    const QVariant anno = chiave.Anno ? QVariant(*chiave.Anno) : QVariant();
    // A null supplier or year matches only a null column: the condition is
    // chosen by the key, the values stay bound.
    QString sql = QStringLiteral("SELECT ID, CODICEARTICOLO, ESTENSIONE FROM LOTTI WHERE CODICELOTTO = :CODICE");
    ParametriSql p{{QStringLiteral("CODICE"), chiave.Codice.trimmed()}};
    if (fornitore.isNull())
        sql += QStringLiteral(" AND CODICEFORNITORE IS NULL");
    else {
        sql += QStringLiteral(" AND CODICEFORNITORE = :FORNITORE");
        p.push_back({QStringLiteral("FORNITORE"), fornitore});
    }
    if (anno.isNull())
        sql += QStringLiteral(" AND ANNOCREAZIONE IS NULL");
    else {
        sql += QStringLiteral(" AND ANNOCREAZIONE = :ANNO");
        p.push_back({QStringLiteral("ANNO"), anno});
    }
    // The parameters in `p` were added together with their conditions, so the two agree. If
    // several lots share the key, the one with the lowest ID decides.
    ImpostaIstruzione(s, sql + QStringLiteral(" ORDER BY ID"), p);
    s.execQuery();
    if (!s.eof()) {
        TLotto l;
        const bool stesso = s.field(1).asString().trimmed() == articolo.trimmed() &&
                            s.field(2).asString().trimmed() == estensione.trimmed();
        l.Esito = stesso ? EsitoLotto::Esistente : EsitoLotto::AltroArticolo;
        // The ID of another article's lot is withheld, so a caller that ignores Esito cannot
        // attach the row to it by mistake.
        l.ID = stesso ? s.field(0).asInt64() : 0;
        s.close();
        return l;
    }
    // The search is closed before the same statement is given new SQL.
    s.close();
    // A Firebird generator is not undone by a rollback, so two transactions never draw the same
    // number, and an abandoned insert leaves a gap in the IDs.
    ImpostaIstruzione(s, QStringLiteral("SELECT GEN_ID(IDLOTTICOUNTER, 1) FROM RDB$DATABASE"), {});
    s.execQuery();
    TLotto l;
    l.ID = s.field(0).asInt64();
    s.close();
    // Supplier and year are the same variants the search used, so a null stored here is what a
    // later search with that key looks for.
    ImpostaIstruzione(s,
                      TestoInserimento(QStringLiteral("LOTTI"),
                                       {QStringLiteral("ID"), QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONE"),
                                        QStringLiteral("CODICEFORNITORE"), QStringLiteral("ANNOCREAZIONE"),
                                        QStringLiteral("CODICELOTTO"), QStringLiteral("DATASCADENZA")}),
                      {{QStringLiteral("ID"), l.ID},
                       {QStringLiteral("CODICEARTICOLO"), testoONull(articolo)},
                       {QStringLiteral("ESTENSIONE"), testoONull(estensione)},
                       {QStringLiteral("CODICEFORNITORE"), fornitore},
                       {QStringLiteral("ANNOCREAZIONE"), anno},
                       {QStringLiteral("CODICELOTTO"), testoONull(chiave.Codice)},
                       {QStringLiteral("DATASCADENZA"), scadenza.isValid() ? QVariant(scadenza) : QVariant()}});
    s.execQuery();
    s.close();
    l.Esito = EsitoLotto::Nuovo;
    return l;
}

// The place in the array is the result: "Standard2" is first and gives 1, "Standard4" gives 3. The
// comparison is exact, so "standard2" gives 0, as does "Standard1".
int TipoComposizioneSeriali(const QString& valore)
{
    static const char* nomi[] = {"Standard2", "Standard3", "Standard4", "Standard5", "Standard6"};
    for (int i = 0; i < 5; ++i)
        if (valore == QLatin1String(nomi[i])) return i + 1;
    return 0;
}

// Each type chooses its parts and sets two flags, for the length rule and for registration; the
// end of the function applies them.
TSeriale23 Seriale23(int tipo, const TArticoloSeriale23& a, const QString& produttore, qint64 numero)
{
    TSeriale23 r;
    const QString prod = produttore.isEmpty() ? QStringLiteral("0") : produttore;
    // Padded, never cut: a number past 7 digits lengthens the code.
    const QString n = QString::number(numero).rightJustified(7, QLatin1Char('0'));
    bool regolaLunghezza = false, registra = false;
    switch (tipo) {
    case 0:
        // The classifications give at most 2 + 2 + 4 + 4 = 12 characters and the number 7, so when
        // they are full the producer and extension must fill 4 to reach 23, for example "0" with a
        // 3-character extension. An article not found leaves the text empty, hence not valid.
        if (a.Trovato)
            r.Testo = a.Classificazione1.left(2) + a.Classificazione2.left(2) + a.Classificazione3.left(4) +
                      a.Classificazione4.left(4) + prod + a.Estensione + n;
        regolaLunghezza = registra = true;
        break;
    // The one type with neither flag: any length is valid and nothing is to be registered.
    case 1: r.Testo = a.Codice + a.Estensione + n; break;
    case 2:
    case 3:
        // With a 7-digit number, code, producer and extension must come to 16 characters together.
        r.Testo = a.Codice + prod + a.Estensione + n;
        regolaLunghezza = registra = true;
        break;
    case 4:
        // Same text as type 1, but to be registered; its length is free.
        r.Testo = a.Codice + a.Estensione + n;
        registra = true;
        break;
    // An unknown type returns an empty text with both flags false.
    default: return r;
    }
    // The text is returned even when its length is wrong, so Valido must be looked at first.
    // Number 12345678 takes 8 places: a composition that was 23 long becomes 24 and fails under
    // types 0, 2 and 3.
    r.Valido = !r.Testo.isEmpty() && (!regolaLunghezza || r.Testo.size() == 23);
    r.DaRegistrare = r.Valido && registra;
    return r;
}

} // namespace warf
