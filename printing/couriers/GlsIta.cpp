/*
 * Turns a delivery note or an invoice into a GLS shipment, checks it, stores it and compares a
 * saved shipment with a current one. A composer reads the document row and its customer or
 * supplier, fills the header, has the shipment split weight and cash on delivery over one row per
 * parcel, then verifies the result. The access classes keep prepared statements and write with
 * UPDATE OR INSERT inside the Transaction they are given, without calling commit themselves. A new
 * header gets its ID only when it is written, so its rows need ImpostaTestata with that ID before
 * they are stored. Failed checks and missing documents or parties are raised as ErroreGls.
 */
#include "printing/couriers/GlsIta.h"

#include <QFileInfo>
#include <cmath>

#include "documents/core/incorso/MarcaInCorso.h"
#include "framework/context/ImpostazioniProtette.h"
#include "framework/context/TabXForm.h"
#include "framework/util/CodiceIntero.h"

namespace warf {

namespace {

// Counts QString characters and leaves shorter text unchanged. The setters of the header use it to
// keep each text within its VARCHAR width.
QString taglia(const QString& v, int larghezza) { return v.left(larghezza); }

// NULL conventions of every write: an empty text, a zero timestamp, a zero
// integer or amount are NULL, except the columns always written as numbers.
QVariant testo(const QString& v) { return v.isEmpty() ? QVariant() : QVariant(v); }
QVariant dataOra(const QDateTime& v) { return v.isValid() ? QVariant(v) : QVariant(); }
QVariant intero(int v) { return v == 0 ? QVariant() : QVariant(v); }
// Uses the tolerance of ZeroGls, so a leftover of a calculation such as 1e-13 is stored as NULL
// and not as a tiny amount.
QVariant importo(double v) { return ZeroGls(v) ? QVariant() : QVariant(v); }

// Reading: NULL gives 0, an empty text or an invalid timestamp.
int leggiIntero(plat::Query& q, const char* c) { return q.fieldByName(QString::fromLatin1(c)).asInteger(); }
double leggiDouble(plat::Query& q, const char* c) { return q.fieldByName(QString::fromLatin1(c)).asFloat(); }
QString leggiTesto(plat::Query& q, const char* c) { return q.fieldByName(QString::fromLatin1(c)).asString(); }
// NULL comes back as an invalid QDateTime, which dataOra writes as NULL again, so a read followed
// by a write keeps an unset timestamp unset.
QDateTime leggiDataOra(plat::Query& q, const char* c)
{
    plat::Field& f = q.fieldByName(QString::fromLatin1(c));
    return f.isNull() ? QDateTime() : f.asDateTime();
}

// "%f" of the differences: two decimals with the decimal comma.
QString cifra(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The statements are kept and run many times, so the previous result must be closed before the
// query runs with new parameters. Set the parameters before calling this; afterwards the cursor is
// on the first row, or eof is true when nothing matched.
void riapri(plat::Query& q)
{
    q.close();
    q.open();
}

} // namespace

// The tolerance is absolute and far below a cent or a gram, so 0.01 counts as a value while
// rounding noise around zero does not.
bool ZeroGls(double v) { return std::fabs(v) <= 1e-12; }

// Order matters: componiDa takes position 0 as the label type of a new shipment.
const QStringList& TipiEtichettaGls()
{
    static const QStringList l{QStringLiteral("ZPL"), QStringLiteral("PDF")};
    return l;
}

// Position 0 is the state given to new headers and looked for by validaPerDocumento. The same word
// is written out in the index expression of DichiaraSchemaGlsIta, so the two must change together.
const QStringList& StatiGls()
{
    static const QStringList l{QStringLiteral("VALIDA"), QStringLiteral("ELIMINATA")};
    return l;
}

// The VARCHAR widths declared here are repeated as numbers in the header's setters. Changing a
// width in one place only would either cut text too early or let through text the column cannot
// hold.
void DichiaraSchemaGlsIta(Schema& s)
{
    auto c = [](const char* n, const char* t) { return ColumnDecl{QString::fromLatin1(n), QString::fromLatin1(t)}; };
    const char* dataOra = "TIMESTAMP";
    const char* numero = "DOUBLE PRECISION";
    s.addColumns(QStringLiteral("GLSITA_TESTATE"),
                 {ColumnDecl{QStringLiteral("ID"), QStringLiteral("INTEGER"), true, QString()},
                  c("DOCUMENTO_ID", "INTEGER"), c("DOCUMENTO_LINEA", "VARCHAR(8)"), c("RAGIONESOCIALE", "VARCHAR(35)"),
                  c("INDIRIZZO", "VARCHAR(35)"), c("LOCALITA", "VARCHAR(30)"), c("ZIPCODE", "VARCHAR(5)"),
                  c("PROVINCIA", "VARCHAR(2)"), c("COLLI", "INTEGER"), c("TIPOETICHETTA", "VARCHAR(3)"),
                  c("NUMEROSPEDIZIONE", "INTEGER"), c("CREAZIONE_DATAORA", dataOra), c("CREAZIONE_OPERATORE", "INTEGER"),
                  c("STAMPA_DATAORA", dataOra), c("STAMPA_OPERATORE", "INTEGER"), c("CONFERMA_DATAORA", dataOra),
                  c("CONFERMA_OPERATORE", "INTEGER"), c("PESOTOTALE", numero), c("CONTRASSEGNOTOTALE", numero),
                  c("MODALITAINCASSO", "VARCHAR(4)"), c("IDBORDERO", "INTEGER"), c("ELIMINAZIONE_DATAORA", dataOra),
                  c("ELIMINAZIONE_OPERATORE", "INTEGER"), c("EMAIL", "VARCHAR(70)"), c("CELLULARE1", "VARCHAR(20)"),
                  c("SERVIZIACCESSORI", "VARCHAR(50)"), c("STATUS", "VARCHAR(10)")});
    TableDecl& t = s.table(QStringLiteral("GLSITA_TESTATE"));
    // Set only when the table has no key yet, so a key already declared in the schema is left as
    // it is. The two tables below follow the same rule.
    if (t.primaryKey.isEmpty()) t.primaryKey = {QStringLiteral("ID")};
    s.addIndex(QStringLiteral("GLSITA_TESTATE"),
               {QStringLiteral("GLSITA_TESTATE_DOCUMENTO"), {QStringLiteral("DOCUMENTO_ID"), QStringLiteral("DOCUMENTO_LINEA")}});
    // One valid header per document: a header set "ELIMINATA" (or with no
    // document) has a NULL key and never clashes. An archive that already
    // holds two valid headers of a document keeps a plain index, noted in
    // the maintenance log.
    IndexDecl valida{QStringLiteral("GLSITA_TESTATE_VALIDA"),
                     {QStringLiteral("DOCUMENTO_ID"), QStringLiteral("DOCUMENTO_LINEA"), QStringLiteral("STATUS")},
                     true};
    // The separator keeps line and number apart: line "1" with document 23 and line "12" with
    // document 3 would both give "123" without it, but give "1|23" and "12|3" with it. Trailing
    // spaces of the line are dropped, and a NULL STATUS counts as valid, as it does in
    // validaPerDocumento.
    valida.expression = QStringLiteral("IIF(COALESCE(STATUS, 'VALIDA') = 'VALIDA', TRIM(TRAILING FROM DOCUMENTO_LINEA) || "
                                       "'|' || DOCUMENTO_ID, NULL)");
    valida.plainWhenDuplicated = true;
    s.addIndex(QStringLiteral("GLSITA_TESTATE"), valida);
    s.addColumns(QStringLiteral("GLSITA_RIGHE"),
                 {ColumnDecl{QStringLiteral("TESTATA"), QStringLiteral("INTEGER"), true, QString()},
                  ColumnDecl{QStringLiteral("NCOLLO"), QStringLiteral("INTEGER"), true, QString()}, c("PESOREALE", numero),
                  c("CONTATOREPROGRESSIVO", "INTEGER"), c("ETICHETTA", "BLOB SUB_TYPE TEXT"), c("INVIO_DATAORA", dataOra),
                  c("INVIO_OPERATORE", "INTEGER"), c("IMPORTOCONTRASSEGNO", numero)});
    TableDecl& r = s.table(QStringLiteral("GLSITA_RIGHE"));
    // Shipment and parcel number together identify a row; TGlsItaRigheAccess::Scrivi matches on
    // the same pair to choose between update and insert.
    if (r.primaryKey.isEmpty()) r.primaryKey = {QStringLiteral("TESTATA"), QStringLiteral("NCOLLO")};
    s.addColumns(QStringLiteral("GLSITA_CHIAMATE"),
                 {ColumnDecl{QStringLiteral("ID"), QStringLiteral("INTEGER"), true, QString()}, c("TESTATA", "INTEGER"),
                  c("DATAORA", dataOra), c("OPERATORE", "INTEGER"), c("ESITO_CODICE", "INTEGER"),
                  c("ESITO_MESSAGGIO", "BLOB SUB_TYPE TEXT")});
    TableDecl& k = s.table(QStringLiteral("GLSITA_CHIAMATE"));
    if (k.primaryKey.isEmpty()) k.primaryKey = {QStringLiteral("ID")};
    // These names are repeated in the Scrivi methods that call GeneraId for a record whose ID is
    // 0.
    s.generator(QStringLiteral("GLSITA_TESTATE_ID"));
    s.generator(QStringLiteral("GLSITA_CHIAMATE_ID"));
    // The mark of a print that stores and calls.
    DichiaraTabellaMarche(s);
}

// ---------------------------------------------------------------- records

void TGlsItaTestateData::setDOCUMENTO_LINEA(const QString& v) { documentoLinea_ = taglia(v, 8); }
// Like the other setters, this one shortens over-long text silently. Both composed and stored
// values pass through them, so Confronta sees the two sides cut to the same width and reports no
// difference for the lost tail.
void TGlsItaTestateData::setRAGIONESOCIALE(const QString& v) { ragioneSociale_ = taglia(v, 35); }
void TGlsItaTestateData::setINDIRIZZO(const QString& v) { indirizzo_ = taglia(v, 35); }
void TGlsItaTestateData::setLOCALITA(const QString& v) { localita_ = taglia(v, 30); }
void TGlsItaTestateData::setZIPCODE(const QString& v) { zipcode_ = taglia(v, 5); }
void TGlsItaTestateData::setPROVINCIA(const QString& v) { provincia_ = taglia(v, 2); }
void TGlsItaTestateData::setTIPOETICHETTA(const QString& v) { tipoEtichetta_ = taglia(v, 3); }
void TGlsItaTestateData::setMODALITAINCASSO(const QString& v) { modalitaIncasso_ = taglia(v, 4); }
void TGlsItaTestateData::setEMAIL(const QString& v) { email_ = taglia(v, 70); }
void TGlsItaTestateData::setCELLULARE1(const QString& v) { cellulare1_ = taglia(v, 20); }
void TGlsItaTestateData::setSERVIZIACCESSORI(const QString& v) { serviziAccessori_ = taglia(v, 50); }
void TGlsItaTestateData::setSTATUS(const QString& v) { status_ = taglia(v, 10); }

// Stops at the first missing value, so the user gets one message at a time. The collection mode is
// required only for a shipment with cash on delivery.
void TGlsItaTestateData::Verifica() const
{
    // The messages hold accented letters, hence the decoding as UTF-8.
    const auto errore = [](const char* t) { throw ErroreGls(QString::fromUtf8(t)); };
    if (ragioneSociale_.isEmpty()) errore("Rag. Soc. non valorizzata");
    if (indirizzo_.isEmpty()) errore("Indirizzo non valorizzato");
    if (localita_.isEmpty()) errore("Città non valorizzata");
    if (zipcode_.isEmpty()) errore("Cap non valorizzato");
    if (provincia_.isEmpty()) errore("Provincia non valorizzata");
    if (COLLI == 0) errore("Colli non valorizzato");
    if (ZeroGls(PESOTOTALE)) errore("Peso non valorizzato");
    if (ConContrassegno() && modalitaIncasso_.isEmpty()) errore("Modalità incasso contrassegno non specificata");
}

// Weight is tested with ZeroGls, so a value within its tolerance is refused as missing. In a
// composed shipment the weight comes from DividiPeso.
void TGlsItaRigheData::Verifica() const
{
    if (NCOLLO == 0) throw ErroreGls(QStringLiteral("N° collo non valorizzato"));
    if (ZeroGls(PESOREALE)) throw ErroreGls(QStringLiteral("Peso non valorizzato"));
}

// Stores a copy of the argument. Each row is a separate heap object, so the returned reference
// stays valid when later additions make the vector grow; it ends with Clear or the list itself.
TGlsItaRigheData& TGlsItaRigheDataList::Add(const TGlsItaRigheData& r)
{
    righe_.push_back(std::make_unique<TGlsItaRigheData>(r));
    return *righe_.back();
}

void TGlsItaRigheDataList::Verifica() const
{
    for (size_t i = 0; i < righe_.size(); ++i) {
        // The row's own message does not say which row failed, so it is caught and thrown again
        // with the position counted from 1: a second row without weight gives "Riga 2 - Peso non
        // valorizzato".
        try {
            righe_[i]->Verifica();
        } catch (const ErroreGls& e) {
            throw ErroreGls(QStringLiteral("Riga %1 - %2").arg(i + 1).arg(e.testo()));
        }
    }
}

void TGlsItaRigheDataList::CopiaIn(TGlsItaRigheDataList& altra) const
{
    // Without this test, copying a list onto itself would clear the source before the loop could
    // read it.
    if (&altra == this) return;
    altra.Clear();
    for (const auto& r : righe_) altra.Add(*r);
}

// Needed after a new header is written: rows made by CreaRighe before that carry the header's ID
// of that moment, which is 0.
void TGlsItaRigheDataList::ImpostaTestata(int id)
{
    for (auto& r : righe_) r->TESTATA = id;
}

// Loading does not call this, so the caller must run it before using the parameters. The checks go
// in order and the first failure ends them.
void TGlsItaParametri::Verifica() const
{
    const auto errore = [](const QString& t) { throw ErroreGls(t); };
    if (SedeGls.isEmpty()) errore(QStringLiteral("Sede GLS non specificata"));
    if (CodiceClienteGls == 0) errore(QStringLiteral("Codice Cliente GLS non specificato"));
    if (PasswordClienteGls.isEmpty()) errore(QStringLiteral("Password Cliente GLS non specificata"));
    if (CodiceContrattoGls == 0) errore(QStringLiteral("Codice Contratto GLS non specificato"));
    if (RequestResponseDir.isEmpty()) errore(QStringLiteral("Percorso XML scambi rest GLS non specificata"));
    // The directory must exist at the moment of the check; it is not created here.
    if (!QFileInfo(RequestResponseDir).isDir())
        errore(QStringLiteral("Percorso XML scambi rest GLS %1 non trovata").arg(RequestResponseDir));
    if (TipoEtichetta.isEmpty()) errore(QStringLiteral("Tipo etichetta GLS non specificata"));
    // An empty ModoStampa is not an error by itself, but it differs from "QJW" and so still
    // requires a printer.
    if (ModoStampa != QLatin1String("QJW") && Stampante.isEmpty()) errore(QStringLiteral("Stampante GLS non impostata"));
}

std::unique_ptr<TGlsItaParametri> CaricaParametriGls(TTabXForm* ctx)
{
    auto p = std::make_unique<TGlsItaParametri>();
    const auto v = [ctx](const char* nome, bool perUtente = false) {
        return ctx->ValoreTabX(QString::fromLatin1(nome), perUtente);
    };
    // Text that CodiceIntero does not accept becomes 0. For the customer and contract codes
    // Verifica then reports 0 as not specified, so a mistyped code and a missing one give the same
    // message.
    const auto numero = [](const QString& t) { return CodiceIntero(t).value_or(0); };
    p->SedeGls = v("GLSITA_SedeGls");
    p->CodiceClienteGls = numero(v("GLSITA_CodiceClienteGls"));
    // The password is read through ValoreTabXProtetto and not through v like the plain settings
    // around it.
    p->PasswordClienteGls = ValoreTabXProtetto(ctx, QStringLiteral("GLSITA_PasswordClienteGls"));
    p->CodiceContrattoGls = numero(v("GLSITA_CodiceContrattoGls"));
    p->RequestResponseDir = v("GLSITA_RequestResponseDir");
    p->TipoEtichetta = v("GLSITA_TipoEtichetta");
    // The one setting asked for with perUtente set; the others use the default of false.
    p->Stampante = v("GLSITA_Stampante", true);
    p->ModoStampa = v("GLSITA_ModoStampa");
    const int tipo = numero(v("GLSITA_TipoConferma"));
    // The range is tested before narrowing, because a plain cast would wrap: 40000 would become
    // -25536. Out of range values give 0 instead.
    p->TipoConferma = tipo >= -32768 && tipo <= 32767 ? short(tipo) : short(0);
    return p;
}

// ---------------------------------------------------------------- access

plat::Query& TDataAccess::statement(const QString& sql)
{
    // The exact SQL text is the key, so callers build it the same way each time and pass values as
    // parameters. Two uses of the same text share one Query: running it again ends a result still
    // being read. Database and Transaction are taken when a statement is first created, so they
    // must be set before that. The pointers keep returned references valid as the list grows.
    for (auto& q : statements_)
        if (q->sql() == sql) return *q;
    statements_.push_back(std::make_unique<plat::Query>(Database, Transaction));
    statements_.back()->setSql(sql);
    statements_.back()->prepare();
    return *statements_.back();
}

// GEN_ID steps the generator and returns the new value. Firebird generators work outside
// transactions, so a rollback leaves a gap but does not hand the same number out again. An
// identifier cannot be a parameter, so the name goes into the SQL text and each generator has its
// own cached statement. RDB$DATABASE serves because it holds a single row.
int TDataAccess::GeneraId(const QString& generatore)
{
    plat::Query& q = statement(QStringLiteral("SELECT GEN_ID(%1,1) FROM RDB$DATABASE").arg(generatore));
    riapri(q);
    const int id = q.field(0)->asInteger();
    q.close();
    return id;
}

namespace {

// The open header row `q` into `r`.
void leggiTestata(plat::Query& q, TGlsItaTestateData& r)
{
    // The row must carry all the columns named below, so only a SELECT * result fits. Every field
    // listed here is overwritten, with NULL turning into 0, empty text or an invalid timestamp.
    // The cursor does not move and closing is left to the caller.
    r.ID = leggiIntero(q, "ID");
    r.DOCUMENTO_ID = leggiIntero(q, "DOCUMENTO_ID");
    r.setDOCUMENTO_LINEA(leggiTesto(q, "DOCUMENTO_LINEA"));
    r.setRAGIONESOCIALE(leggiTesto(q, "RAGIONESOCIALE"));
    r.setINDIRIZZO(leggiTesto(q, "INDIRIZZO"));
    r.setLOCALITA(leggiTesto(q, "LOCALITA"));
    r.setZIPCODE(leggiTesto(q, "ZIPCODE"));
    r.setPROVINCIA(leggiTesto(q, "PROVINCIA"));
    r.COLLI = leggiIntero(q, "COLLI");
    r.setTIPOETICHETTA(leggiTesto(q, "TIPOETICHETTA"));
    r.NUMEROSPEDIZIONE = leggiIntero(q, "NUMEROSPEDIZIONE");
    r.CREAZIONE_DATAORA = leggiDataOra(q, "CREAZIONE_DATAORA");
    r.CREAZIONE_OPERATORE = leggiIntero(q, "CREAZIONE_OPERATORE");
    r.STAMPA_DATAORA = leggiDataOra(q, "STAMPA_DATAORA");
    r.STAMPA_OPERATORE = leggiIntero(q, "STAMPA_OPERATORE");
    r.CONFERMA_DATAORA = leggiDataOra(q, "CONFERMA_DATAORA");
    r.CONFERMA_OPERATORE = leggiIntero(q, "CONFERMA_OPERATORE");
    r.PESOTOTALE = leggiDouble(q, "PESOTOTALE");
    r.CONTRASSEGNOTOTALE = leggiDouble(q, "CONTRASSEGNOTOTALE");
    r.setMODALITAINCASSO(leggiTesto(q, "MODALITAINCASSO"));
    r.IDBORDERO = leggiIntero(q, "IDBORDERO");
    r.ELIMINAZIONE_DATAORA = leggiDataOra(q, "ELIMINAZIONE_DATAORA");
    r.ELIMINAZIONE_OPERATORE = leggiIntero(q, "ELIMINAZIONE_OPERATORE");
    r.setEMAIL(leggiTesto(q, "EMAIL"));
    r.setCELLULARE1(leggiTesto(q, "CELLULARE1"));
    r.setSERVIZIACCESSORI(leggiTesto(q, "SERVIZIACCESSORI"));
    r.setSTATUS(leggiTesto(q, "STATUS"));
}

} // namespace

// When no row has this ID the result is false and r keeps what it held, so the caller must test
// the result before using r.
bool TGlsItaTestateAccess::Leggi(int id, TGlsItaTestateData& r)
{
    plat::Query& q = statement(QStringLiteral("SELECT * FROM GLSITA_TESTATE WHERE ID=:ID"));
    q.setParam(QStringLiteral("ID"), id);
    riapri(q);
    const bool trovata = !q.eof();
    if (trovata) leggiTestata(q, r);
    q.close();
    return trovata;
}

// Returns the query open on its first row, and the caller must close it. The column list is part
// of the SQL text, so "*" and "ID" become two separate cached statements. A header with NULL
// STATUS is treated as valid.
plat::Query& TGlsItaTestateAccess::validaPerDocumento(const QString& colonne, int documentoId, const QString& linea)
{
    plat::Query& q = statement(QStringLiteral("SELECT %1 FROM GLSITA_TESTATE WHERE DOCUMENTO_ID=:DOCUMENTO_ID "
                                              "AND DOCUMENTO_LINEA=:DOCUMENTO_LINEA AND COALESCE(STATUS, :VALIDA)=:VALIDA")
                                   .arg(colonne));
    q.setParam(QStringLiteral("DOCUMENTO_ID"), documentoId);
    q.setParam(QStringLiteral("DOCUMENTO_LINEA"), linea);
    // The parameter appears twice in the SQL but is set once, by name.
    q.setParam(QStringLiteral("VALIDA"), StatiGls().at(0));
    riapri(q);
    return q;
}

bool TGlsItaTestateAccess::LeggiPerDocumento(int documentoId, const QString& linea, TGlsItaTestateData& r)
{
    plat::Query& q = validaPerDocumento(QStringLiteral("*"), documentoId, linea);
    const bool trovata = !q.eof();
    if (trovata) leggiTestata(q, r);
    q.close();
    return trovata;
}

// Fetches the ID alone when the full header is not needed; id is left unchanged when the result is
// false.
bool TGlsItaTestateAccess::CercaPerDocumento(int documentoId, const QString& linea, int& id)
{
    plat::Query& q = validaPerDocumento(QStringLiteral("ID"), documentoId, linea);
    const bool trovata = !q.eof();
    if (trovata) id = q.field(0)->asInteger();
    q.close();
    return trovata;
}

// A zero ID means a new header, and the generated number is written back into r for the caller to
// pass on to the rows. An existing header has all its columns replaced, so a partly filled record
// would set the others to NULL: read it with Leggi, change it, then write it.
void TGlsItaTestateAccess::Scrivi(TGlsItaTestateData& r)
{
    if (r.ID == 0) r.ID = GeneraId(QStringLiteral("GLSITA_TESTATE_ID"));
    // The names must stay in step with the array valori below, in order and number. The loop runs
    // over the names, so a name added without its value would read past the end of the array.
    static const QStringList colonne{
        "ID",         "DOCUMENTO_ID",       "DOCUMENTO_LINEA",      "RAGIONESOCIALE",        "INDIRIZZO",
        "LOCALITA",   "ZIPCODE",            "PROVINCIA",            "COLLI",                 "TIPOETICHETTA",
        "NUMEROSPEDIZIONE", "CREAZIONE_DATAORA", "CREAZIONE_OPERATORE", "STAMPA_DATAORA",    "STAMPA_OPERATORE",
        "CONFERMA_DATAORA", "CONFERMA_OPERATORE", "PESOTOTALE",     "CONTRASSEGNOTOTALE",    "MODALITAINCASSO",
        "IDBORDERO",  "ELIMINAZIONE_DATAORA", "ELIMINAZIONE_OPERATORE", "EMAIL",             "CELLULARE1",
        "SERVIZIACCESSORI", "STATUS"};
    // Joining with ",:" gives each name but the first its colon, and the template supplies that
    // one: ID, DOCUMENTO_ID becomes ":ID,:DOCUMENTO_ID".
    plat::Query& q = statement(QStringLiteral("UPDATE OR INSERT INTO GLSITA_TESTATE(%1) VALUES (:%2) MATCHING (ID)")
                                   .arg(colonne.join(QLatin1Char(',')), colonne.join(QStringLiteral(",:"))));
    // ID and COLLI go in without intero, so zero parcels is stored as 0 where the other integers
    // would become NULL.
    const QVariant valori[] = {r.ID,
                               intero(r.DOCUMENTO_ID),
                               testo(r.DOCUMENTO_LINEA()),
                               testo(r.RAGIONESOCIALE()),
                               testo(r.INDIRIZZO()),
                               testo(r.LOCALITA()),
                               testo(r.ZIPCODE()),
                               testo(r.PROVINCIA()),
                               r.COLLI,
                               testo(r.TIPOETICHETTA()),
                               intero(r.NUMEROSPEDIZIONE),
                               dataOra(r.CREAZIONE_DATAORA),
                               intero(r.CREAZIONE_OPERATORE),
                               dataOra(r.STAMPA_DATAORA),
                               intero(r.STAMPA_OPERATORE),
                               dataOra(r.CONFERMA_DATAORA),
                               intero(r.CONFERMA_OPERATORE),
                               importo(r.PESOTOTALE),
                               importo(r.CONTRASSEGNOTOTALE),
                               testo(r.MODALITAINCASSO()),
                               intero(r.IDBORDERO),
                               dataOra(r.ELIMINAZIONE_DATAORA),
                               intero(r.ELIMINAZIONE_OPERATORE),
                               testo(r.EMAIL()),
                               testo(r.CELLULARE1()),
                               testo(r.SERVIZIACCESSORI()),
                               testo(r.STATUS())};
    for (int i = 0; i < colonne.size(); ++i) q.setParam(colonne[i], valori[i]);
    q.execSQL();
}

// Rows are added after those the list already holds, so pass an empty list to get this shipment
// alone. The result is false when the header has no rows.
bool TGlsItaRigheAccess::Leggi(int testata, TGlsItaRigheDataList& l)
{
    plat::Query& q = statement(QStringLiteral("SELECT * FROM GLSITA_RIGHE WHERE TESTATA=:TESTATA"));
    q.setParam(QStringLiteral("TESTATA"), testata);
    riapri(q);
    bool una = false;
    for (; !q.eof(); q.next()) {
        una = true;
        TGlsItaRigheData& r = l.Add();
        r.TESTATA = leggiIntero(q, "TESTATA");
        r.NCOLLO = leggiIntero(q, "NCOLLO");
        r.PESOREALE = leggiDouble(q, "PESOREALE");
        r.CONTATOREPROGRESSIVO = leggiIntero(q, "CONTATOREPROGRESSIVO");
        r.ETICHETTA = leggiTesto(q, "ETICHETTA");
        r.INVIO_DATAORA = leggiDataOra(q, "INVIO_DATAORA");
        r.INVIO_OPERATORE = leggiIntero(q, "INVIO_OPERATORE");
        r.IMPORTOCONTRASSEGNO = leggiDouble(q, "IMPORTOCONTRASSEGNO");
    }
    q.close();
    return una;
}

// Each row must already carry its TESTATA and NCOLLO. Only the rows in the list are touched: with
// five rows stored and three in the list, rows 4 and 5 stay in the table unless Elimina was called
// first.
void TGlsItaRigheAccess::Scrivi(const TGlsItaRigheDataList& l)
{
    plat::Query& q = statement(QStringLiteral(
        "UPDATE OR INSERT INTO GLSITA_RIGHE(TESTATA,NCOLLO,PESOREALE,CONTATOREPROGRESSIVO,ETICHETTA,INVIO_DATAORA,"
        "INVIO_OPERATORE,IMPORTOCONTRASSEGNO) VALUES (:TESTATA,:NCOLLO,:PESOREALE,:CONTATOREPROGRESSIVO,:ETICHETTA,"
        ":INVIO_DATAORA,:INVIO_OPERATORE,:IMPORTOCONTRASSEGNO) MATCHING (TESTATA,NCOLLO)"));
    for (int i = 0; i < l.Count(); ++i) {
        const TGlsItaRigheData& r = l.Items(i);
        q.setParam(QStringLiteral("TESTATA"), r.TESTATA);
        q.setParam(QStringLiteral("NCOLLO"), r.NCOLLO);
        // Weight is written as a number even when it is zero: a value within the tolerance becomes
        // exactly 0.0, not NULL as importo would make it.
        q.setParam(QStringLiteral("PESOREALE"), ZeroGls(r.PESOREALE) ? 0.0 : r.PESOREALE);
        q.setParam(QStringLiteral("CONTATOREPROGRESSIVO"), intero(r.CONTATOREPROGRESSIVO));
        q.setParam(QStringLiteral("ETICHETTA"), testo(r.ETICHETTA));
        q.setParam(QStringLiteral("INVIO_DATAORA"), dataOra(r.INVIO_DATAORA));
        q.setParam(QStringLiteral("INVIO_OPERATORE"), intero(r.INVIO_OPERATORE));
        q.setParam(QStringLiteral("IMPORTOCONTRASSEGNO"), importo(r.IMPORTOCONTRASSEGNO));
        q.execSQL();
    }
}

// Removes the rows only; the header stays. With no rows to remove it does nothing.
void TGlsItaRigheAccess::Elimina(int testata)
{
    plat::Query& q = statement(QStringLiteral("DELETE FROM GLSITA_RIGHE WHERE TESTATA=:TESTATA"));
    q.setParam(QStringLiteral("TESTATA"), testata);
    q.execSQL();
}

// As with the headers, a missing ID gives false and leaves r untouched.
bool TGlsItaChiamateAccess::Leggi(int id, TGlsItaChiamateData& r)
{
    plat::Query& q = statement(QStringLiteral("SELECT * FROM GLSITA_CHIAMATE WHERE ID=:ID"));
    q.setParam(QStringLiteral("ID"), id);
    riapri(q);
    const bool trovata = !q.eof();
    if (trovata) {
        r.ID = leggiIntero(q, "ID");
        r.TESTATA = leggiIntero(q, "TESTATA");
        r.DATAORA = leggiDataOra(q, "DATAORA");
        r.OPERATORE = leggiIntero(q, "OPERATORE");
        r.ESITO_CODICE = leggiIntero(q, "ESITO_CODICE");
        r.ESITO_MESSAGGIO = leggiTesto(q, "ESITO_MESSAGGIO");
    }
    q.close();
    return trovata;
}

// A zero ID asks for a new call record and is replaced in r by the generated number; any other ID
// rewrites that record whole.
void TGlsItaChiamateAccess::Scrivi(TGlsItaChiamateData& r)
{
    if (r.ID == 0) r.ID = GeneraId(QStringLiteral("GLSITA_CHIAMATE_ID"));
    plat::Query& q = statement(QStringLiteral(
        "UPDATE OR INSERT INTO GLSITA_CHIAMATE(ID,TESTATA,DATAORA,OPERATORE,ESITO_CODICE,ESITO_MESSAGGIO) "
        "VALUES (:ID,:TESTATA,:DATAORA,:OPERATORE,:ESITO_CODICE,:ESITO_MESSAGGIO) MATCHING (ID)"));
    q.setParam(QStringLiteral("ID"), r.ID);
    q.setParam(QStringLiteral("TESTATA"), intero(r.TESTATA));
    q.setParam(QStringLiteral("DATAORA"), dataOra(r.DATAORA));
    q.setParam(QStringLiteral("OPERATORE"), intero(r.OPERATORE));
    // A result code of 0 is stored as NULL and read back as 0, so the table does not tell a zero
    // result from one never set.
    q.setParam(QStringLiteral("ESITO_CODICE"), intero(r.ESITO_CODICE));
    q.setParam(QStringLiteral("ESITO_MESSAGGIO"), testo(r.ESITO_MESSAGGIO));
    q.execSQL();
}

// ---------------------------------------------------------------- shipment

void TGlsItaSpedizione::CreaRighe()
{
    // Starts from nothing, so labels and sending marks held by earlier rows are lost. The rows
    // must exist before the totals are divided, because both divisions work on the rows in the
    // list.
    Righe.Clear();
    for (int n = 1; n <= Testata.COLLI; ++n) {
        TGlsItaRigheData& r = Righe.Add();
        // For a header not yet stored this is 0, to be corrected later through ImpostaTestata.
        r.TESTATA = Testata.ID;
        r.NCOLLO = n;
    }
    if (!ZeroGls(Testata.PESOTOTALE)) DividiPeso(Testata.PESOTOTALE);
    if (!ZeroGls(Testata.CONTRASSEGNOTOTALE)) DividiContrassegno(Testata.CONTRASSEGNOTOTALE);
}

// The share is not rounded, and the last row takes what remains after subtracting the others, so
// the division error ends up there. Ten kilos over four parcels give 2.5 each; a single parcel
// skips the loop and takes the whole total.
void TGlsItaSpedizione::DividiPeso(double totale)
{
    const int n = Righe.Count();
    if (n == 0) return;
    const double quota = totale / n;
    double resto = totale;
    for (int i = 0; i < n - 1; ++i) {
        Righe.Items(i).PESOREALE = quota;
        resto -= quota;
    }
    Righe.Items(n - 1).PESOREALE = resto;
}

void TGlsItaSpedizione::DividiContrassegno(double totale)
{
    const int n = Righe.Count();
    if (n == 0) return;
    // Cents counted whole, so that the last row takes the exact rest; the
    // share's own digits beyond the ninth are noise of the division.
    const double centesimiTotale = std::nearbyint(totale * 100.0);
    // The inner rounding removes division noise so that an exact half is seen as a half;
    // nearbyint, in the default rounding mode, then takes it to the even cent. 0.05 over two
    // parcels is 2.5 cents each, so the share is 2 and the rows get 0.02 and 0.03.
    const double quota = std::nearbyint(std::round(centesimiTotale / n * 1e6) / 1e6);
    for (int i = 0; i < n - 1; ++i) Righe.Items(i).IMPORTOCONTRASSEGNO = quota / 100.0;
    Righe.Items(n - 1).IMPORTOCONTRASSEGNO = (centesimiTotale - quota * (n - 1)) / 100.0;
}

// The header comes first, so a shipment with no parcels is reported through COLLI; an empty row
// list alone raises nothing.
void TGlsItaSpedizione::Verifica() const
{
    Testata.Verifica();
    Righe.Verifica();
}

int TGlsItaSpedizione::RigheInviate() const
{
    int n = 0;
    for (int i = 0; i < Righe.Count(); ++i) n += Righe.Items(i).Inviata() ? 1 : 0;
    return n;
}

// With no rows the two counts are both 0 and the shipment number alone decides.
bool TGlsItaSpedizione::Completa() const { return RigheInviate() == Righe.Count() && Testata.NUMEROSPEDIZIONE != 0; }

// Replaces the header with a default one, ID included, so the same object can be composed again
// without values of the previous shipment.
void TGlsItaSpedizione::Azzera()
{
    Testata = TGlsItaTestateData();
    Righe.Clear();
}

// The target's former rows are dropped and it receives its own copies, so later changes to one
// shipment's rows do not show in the other.
void TGlsItaSpedizione::CopiaIn(TGlsItaSpedizione& altra) const
{
    altra.Testata.Assign(Testata);
    Righe.CopiaIn(altra.Righe);
}

// Takes the saved shipment first and the current one second, and returns one line per difference;
// an empty list means they match. IDs, the shipment number, label type, status, operators,
// timestamps and label text are not compared, since they do not come from a change in the
// document's data.
QStringList Confronta(const TGlsItaSpedizione& s, const TGlsItaSpedizione& c)
{
    QStringList l;
    const TGlsItaTestateData &a = s.Testata, &b = c.Testata;
    const auto numero = [&](const char* nome, int x, int y) {
        if (x != y) l << QStringLiteral("- %1, salvato %2, corrente %3").arg(QString::fromUtf8(nome)).arg(x).arg(y);
    };
    const auto testoDiverso = [&](const char* nome, const QString& x, const QString& y) {
        // The three texts are replaced in a single pass, so a name or address that itself contains
        // "%2" is shown as typed.
        if (x != y) l << QStringLiteral("- %1, salvato \"%2\", corrente \"%3\"").arg(QString::fromUtf8(nome), x, y);
    };
    const auto decimale = [&](const QString& nome, double x, double y, double soglia) {
        // The threshold absorbs rounding. With 0.09 a weight of 10.00 against 10.05 is the same,
        // while 10.20 is reported; with 0.009 amounts of 25.00 and 25.01 already differ.
        if (std::fabs(x - y) > soglia) l << QStringLiteral("- %1, salvato %2, corrente %3").arg(nome, cifra(x), cifra(y));
    };
    numero("DocumentoId", a.DOCUMENTO_ID, b.DOCUMENTO_ID);
    testoDiverso("DocumentoLinea", a.DOCUMENTO_LINEA(), b.DOCUMENTO_LINEA());
    testoDiverso("RagioneSociale", a.RAGIONESOCIALE(), b.RAGIONESOCIALE());
    testoDiverso("Indirizzo", a.INDIRIZZO(), b.INDIRIZZO());
    testoDiverso("Città", a.LOCALITA(), b.LOCALITA());
    testoDiverso("Cap", a.ZIPCODE(), b.ZIPCODE());
    testoDiverso("Provincia", a.PROVINCIA(), b.PROVINCIA());
    numero("Colli", a.COLLI, b.COLLI);
    decimale(QStringLiteral("PesoTotale"), a.PESOTOTALE, b.PESOTOTALE, 0.09);
    // When only one side has cash on delivery, the SI/NO line says it all. Amounts and mode are
    // compared only when both have it, to avoid a string of differences that follow from the
    // first.
    const bool entrambi = a.ConContrassegno() && b.ConContrassegno();
    if (a.ConContrassegno() != b.ConContrassegno())
        l << QStringLiteral("- Contrassegno, salvato %1, corrente %2")
                 .arg(a.ConContrassegno() ? QStringLiteral("SI") : QStringLiteral("NO"),
                      b.ConContrassegno() ? QStringLiteral("SI") : QStringLiteral("NO"));
    if (entrambi) {
        decimale(QStringLiteral("ContrassegnoTotale"), a.CONTRASSEGNOTOTALE, b.CONTRASSEGNOTOTALE, 0.009);
        testoDiverso("ModalitaIncasso", a.MODALITAINCASSO(), b.MODALITAINCASSO());
    }
    testoDiverso("EMail", a.EMAIL(), b.EMAIL());
    testoDiverso("Cellulare1", a.CELLULARE1(), b.CELLULARE1());
    testoDiverso("Servizi Accessori", a.SERVIZIACCESSORI(), b.SERVIZIACCESSORI());
    if (s.Righe.Count() != c.Righe.Count())
        l << QStringLiteral("- N° righe, salvate %1, correnti %2").arg(s.Righe.Count()).arg(c.Righe.Count());
    // Rows are paired by position, not by parcel number, and only up to the shorter list; the
    // extra rows are covered by the count line above.
    for (int i = 0; i < std::min(s.Righe.Count(), c.Righe.Count()); ++i) {
        const TGlsItaRigheData &x = s.Righe.Items(i), &y = c.Righe.Items(i);
        if (x.NCOLLO != y.NCOLLO)
            l << QStringLiteral("- N° collo (riga %1), salvato %2, corrente %3").arg(i + 1).arg(x.NCOLLO).arg(y.NCOLLO);
        decimale(QStringLiteral("PesoReale (riga %1)").arg(i + 1), x.PESOREALE, y.PESOREALE, 0.09);
        if (entrambi)
            decimale(QStringLiteral("ImportoContrassegno (riga %1)").arg(i + 1), x.IMPORTOCONTRASSEGNO, y.IMPORTOCONTRASSEGNO,
                     0.009);
    }
    return l;
}

// ---------------------------------------------------------------- composition

namespace {

// What the composition reads of a party and of a document (componiDa),
// and nothing more: the registers' rows are wide.
const QLatin1String kColonneParte("RAGSOC, INDIRIZZO, NUMEROCIVICO, CITTA, CAP, PROVINCIA");
// Both composers insert this list into their SELECT, so DDT and FATTURE must each have all these
// columns. A further field read by componiDa must be added here, or in both SELECTs under its own
// name.
const QLatin1String kColonneDocumento("LINEA, RAGSOCDEST, INDIRIZZODEST, CITTADEST, CAPDEST, PROVINCIADEST, COLLI, PESO, "
                                      "CONTRASSEGNO, IMPORTOCONTRASSEGNO, TRASPORTO_MAIL, TRASPORTO_TELEFONO, "
                                      "TRASPORTO_SERVIZI");

} // namespace

// Each slot belongs to one SQL text: once it is filled, the sql argument is ignored. A different
// statement therefore needs its own member, as with the separate ones for customers and suppliers.
plat::Query& TSpedizioneComposer::query(std::unique_ptr<plat::Query>& q, const QString& sql)
{
    if (!q) {
        q = std::make_unique<plat::Query>(Database, Transaction);
        q->setSql(sql);
        q->prepare();
    }
    return *q;
}

// "CONT" is the answer for a code that is empty, zero or not a number, and for one with no row in
// the table. A row that exists with an empty GLS code is not replaced by "CONT"; the header check
// then refuses the shipment.
QString TSpedizioneComposer::ModalitaIncassoGls(const QString& codicePagamento)
{
    const int codice = CodiceIntero(codicePagamento).value_or(0);
    if (codice == 0) return QStringLiteral("CONT");
    plat::Query& q = query(incasso_, QStringLiteral("SELECT CODICEGLS FROM GLSITA_TIPIINCASSO "
                                                     "WHERE CODICEPAGAMENTOVELMORA=:CODICEPAGAMENTOVELMORA"));
    // The number is turned back into plain digits, so the table must hold the payment code without
    // leading zeros or spaces.
    q.setParam(QStringLiteral("CODICEPAGAMENTOVELMORA"), QString::number(codice));
    riapri(q);
    const QString esito = q.eof() ? QStringLiteral("CONT") : q.field(0)->asString().left(4);
    q.close();
    return esito;
}

// Returns the query open on the party's row, because componiDa reads from it; the caller closes it
// afterwards. If the party is missing the exception leaves the query open, and the next riapri
// closes it.
plat::Query& TSpedizioneComposer::parte(bool fornitore, const QString& codice)
{
    static const QString sqlFornitore = QStringLiteral("SELECT %1 FROM FORNITO WHERE CODICE=:CODICE").arg(kColonneParte);
    static const QString sqlCliente = QStringLiteral("SELECT %1 FROM CLIENTI WHERE CODICE=:CODICE").arg(kColonneParte);
    plat::Query& q = fornitore ? query(fornitori_, sqlFornitore) : query(clienti_, sqlCliente);
    q.setParam(QStringLiteral("CODICE"), codice);
    riapri(q);
    if (q.eof())
        throw ErroreGls((fornitore ? QStringLiteral("Fornitore %1 non trovato") : QStringLiteral("Cliente %1 non trovato")).arg(codice));
    return q;
}

// The two document tables differ in the last two arguments: the column to use when the cash on
// delivery amount is zero, empty if there is none, and the column with the payment code. Both
// queries must be open on their row.
void TSpedizioneComposer::componiDa(plat::Query& doc, plat::Query& p, int documentoId, const QString& importoAlternativo,
                                    const QString& colonnaPagamento)
{
    // Header fields not set below keep their value, among them ID and, for a document without cash
    // on delivery, its amount and mode. A shipment object used before should go through Azzera
    // first.
    TGlsItaTestateData& t = Spedizione->Testata;
    t.DOCUMENTO_ID = documentoId;
    t.setDOCUMENTO_LINEA(leggiTesto(doc, "LINEA"));
    // The destination name alone decides the source, and the address is then taken whole from one
    // side. Mixing them field by field could join the destination's street to the party's town.
    if (!leggiTesto(doc, "RAGSOCDEST").isEmpty()) {
        t.setRAGIONESOCIALE(leggiTesto(doc, "RAGSOCDEST").trimmed());
        t.setINDIRIZZO(leggiTesto(doc, "INDIRIZZODEST").trimmed());
        t.setLOCALITA(leggiTesto(doc, "CITTADEST").trimmed());
        t.setZIPCODE(leggiTesto(doc, "CAPDEST").trimmed());
        t.setPROVINCIA(leggiTesto(doc, "PROVINCIADEST").trimmed());
    } else {
        t.setRAGIONESOCIALE(leggiTesto(p, "RAGSOC").trimmed());
        t.setINDIRIZZO(leggiTesto(p, "INDIRIZZO").trimmed());
        t.setLOCALITA(leggiTesto(p, "CITTA").trimmed());
        t.setZIPCODE(leggiTesto(p, "CAP").trimmed());
        t.setPROVINCIA(leggiTesto(p, "PROVINCIA").trimmed());
        const QString civico = leggiTesto(p, "NUMEROCIVICO");
        // The party keeps the house number in its own column: "Via Roma" and "12" become "Via
        // Roma,12". The setter applies the 35 character limit to the joined text.
        if (!civico.isEmpty()) t.setINDIRIZZO(t.INDIRIZZO() + QLatin1Char(',') + civico.trimmed());
    }
    t.COLLI = leggiIntero(doc, "COLLI");
    t.setTIPOETICHETTA(TipiEtichettaGls().at(0));
    t.CREAZIONE_DATAORA = QDateTime::currentDateTime();
    t.CREAZIONE_OPERATORE = Operatore;
    t.PESOTOTALE = leggiDouble(doc, "PESO");
    if (leggiTesto(doc, "CONTRASSEGNO").trimmed() == QLatin1String("1")) {
        double totale = leggiDouble(doc, "IMPORTOCONTRASSEGNO");
        // For an invoice with no explicit amount and a total of 150.00, the amount collected is
        // 150.00. A delivery note passes no alternative column, so a zero amount goes on to the
        // error below.
        if (ZeroGls(totale) && !importoAlternativo.isEmpty()) totale = doc.fieldByName(importoAlternativo).asFloat();
        if (ZeroGls(totale)) throw ErroreGls(QStringLiteral("Importo contrassegno non specificato"));
        t.CONTRASSEGNOTOTALE = totale;
        t.setMODALITAINCASSO(ModalitaIncassoGls(doc.fieldByName(colonnaPagamento).asString()));
    }
    t.setEMAIL(leggiTesto(doc, "TRASPORTO_MAIL"));
    t.setCELLULARE1(leggiTesto(doc, "TRASPORTO_TELEFONO"));
    t.setSERVIZIACCESSORI(leggiTesto(doc, "TRASPORTO_SERVIZI"));
    t.setSTATUS(StatiGls().at(0));
    // Must follow the assignments of parcels, weight and cash on delivery, since the rows are
    // built from them. Verification comes last so that it covers the rows too; if it throws, the
    // shipment stays filled with the refused data.
    Spedizione->CreaRighe();
    Spedizione->Verifica();
}

// Only the value "F" means supplier. An unknown document type is treated as a customer document,
// so the party is then looked up by CODICECLIENTE.
bool TSpedizioneComposerDDT::DocumentoDiFornitore(const QString& tipoDocumento)
{
    plat::Query& q = query(tipo_, QStringLiteral("SELECT COLLEGATOACLIOFOR FROM TIPIDOC WHERE TIPODOCUMENTO=:TIPODOCUMENTO"));
    q.setParam(QStringLiteral("TIPODOCUMENTO"), tipoDocumento);
    riapri(q);
    const bool fornitore = !q.eof() && q.field(0)->asString() == QLatin1String("F");
    q.close();
    return fornitore;
}

void TSpedizioneComposerDDT::Componi(int documentoId)
{
    static const QString sql =
        QStringLiteral("SELECT TIPODOCUMENTO, CODICECLIENTE, CODICEFORNITORE, %1, CODICEPAGAMENTO FROM DDT WHERE ID=:ID")
            .arg(kColonneDocumento);
    // This result stays open while the document type, the party and the payment mode are looked
    // up. That works because each lookup has its own Query member and does not move this cursor.
    plat::Query& doc = query(documento_, sql);
    doc.setParam(QStringLiteral("ID"), documentoId);
    riapri(doc);
    if (doc.eof()) throw ErroreGls(QStringLiteral("Documento ID %1 non trovato").arg(documentoId));
    const bool fornitore = DocumentoDiFornitore(leggiTesto(doc, "TIPODOCUMENTO"));
    // The document type chooses both the table and the column with the code, and the two must
    // agree: a supplier's code searched among customers could find someone else.
    plat::Query& p = parte(fornitore, leggiTesto(doc, fornitore ? "CODICEFORNITORE" : "CODICECLIENTE"));
    componiDa(doc, p, documentoId, QString(), QStringLiteral("CODICEPAGAMENTO"));
    // Closed only now because componiDa reads both rows to the end. After an exception they stay
    // open until the next riapri of the same query.
    doc.close();
    p.close();
}

void TSpedizioneComposerFt::Componi(int documentoId)
{
    static const QString sql =
        QStringLiteral("SELECT CODICECLIENTE, %1, TOTALEDOCUMENTO, PAGAMENTO FROM FATTURE WHERE ID=:ID").arg(kColonneDocumento);
    plat::Query& doc = query(documento_, sql);
    doc.setParam(QStringLiteral("ID"), documentoId);
    riapri(doc);
    if (doc.eof()) throw ErroreGls(QStringLiteral("Documento ID %1 non trovato").arg(documentoId));
    // An invoice has no document type to look up: its party is read from the customers in every
    // case.
    plat::Query& p = parte(false, leggiTesto(doc, "CODICECLIENTE"));
    // Here the invoice total stands in for a missing cash on delivery amount, and the payment code
    // is in PAGAMENTO rather than CODICEPAGAMENTO.
    componiDa(doc, p, documentoId, QStringLiteral("TOTALEDOCUMENTO"), QStringLiteral("PAGAMENTO"));
    doc.close();
    p.close();
}

} // namespace warf
