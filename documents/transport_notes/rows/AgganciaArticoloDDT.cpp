// Article link and band price of the quick import of note rows.
#include "documents/transport_notes/rows/AgganciaArticoloDDT.h"

#include <QSet>
#include <QStringList>
#include <map>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/util/Testo.h"
#include "platform/db/IdleEnd.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SupportoPrezzi.h"

namespace warf {

namespace {

// These names are compared with the database catalogue and joined into the statement text, so they
// must match the stored procedure names exactly, capitals included.
const QString kPrezziDaListino = QStringLiteral("TROVAPREZZICONSCONTI");
const QString kPrezziAgente = QStringLiteral("TROVAPREZZICONSCONTIAGE");
const QString kPrezziPromo = QStringLiteral("TROVAPREZZICONSCONTIAGEPV");

QString testo(plat::Query& q, const char* campo) { return q.fieldByName(QString::fromLatin1(campo)).asString(); }
double numero(plat::Query& q, const char* campo) { return q.fieldByName(QString::fromLatin1(campo)).asFloat(); }

} // namespace

// ---------------------------------------------------------------- article link

struct TDDT_AgganciaArticolo::Istruzioni {
    explicit Istruzioni(TTabXForm* ctx) : articolo(&ctx->IBDatabase1, &ctx->IBTransaction1) {}
    plat::Query articolo;
};

// No statement is created here; the query is built at the first look-up.
TDDT_AgganciaArticolo::TDDT_AgganciaArticolo(TDataModuleLert& modulo) : modulo_(modulo) { Azzera(); }

// Defined here because the unique_ptr needs the complete Istruzioni to delete it, and the header
// only declares that type.
TDDT_AgganciaArticolo::~TDDT_AgganciaArticolo() = default;

void TDDT_AgganciaArticolo::Azzera() { Articolo = TArticolo(); }

bool TDDT_AgganciaArticolo::AgganciaCodice(const QString& codice, const QString& estensione)
{
    // Clearing first means that a code not found, or a database error, leaves an empty article and
    // not the one of the previous row.
    Azzera();
    TTabXForm* ctx = modulo_.Contesto();
    if (!istruzioni_) istruzioni_ = std::make_unique<Istruzioni>(ctx);
    plat::Query& q = istruzioni_->articolo;
    // The text is set and prepared once; later calls change only the two parameters. COALESCE
    // makes a stored null extension equal to an empty one.
    if (q.sql().isEmpty()) {
        q.setSql(QStringLiteral(
            "SELECT FIRST 1 CODICE, ESTENSIONE, CODICE2, DESCRIZIONE1, DESCRIZIONE2, UDM, CODIVA, "
            "PREZZOLISTINOFORNITORE, SCONTO1, SCONTO2, SCONTO3, PREZZOACQUISTONETTO, NOTE, STATUS FROM ANAMAG "
            "WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :ESTENSIONE"));
        q.prepare();
    }
    ctx->IBTransaction1.startIfNeeded();
    q.setParam(QStringLiteral("CODICE"), codice);
    q.setParam(QStringLiteral("ESTENSIONE"), estensione);
    try {
        q.open();
        if (q.eof()) {
            q.close();
            return false;
        }
        // The fields are gathered in a local copy and published only after the query is closed, so
        // an error halfway through never leaves a half-filled Articolo.
        TArticolo a;
        a.Codice = testo(q, "CODICE");
        a.Estensione = testo(q, "ESTENSIONE");
        a.Codice2 = testo(q, "CODICE2");
        a.Descrizione1 = testo(q, "DESCRIZIONE1");
        a.Descrizione2 = testo(q, "DESCRIZIONE2");
        a.Udm = testo(q, "UDM");
        a.Note = testo(q, "NOTE");
        a.CodIva = q.fieldByName(QStringLiteral("CODIVA")).asInteger();
        a.PrezzoListinoFornitore = numero(q, "PREZZOLISTINOFORNITORE");
        a.Sconto1 = numero(q, "SCONTO1");
        a.Sconto2 = numero(q, "SCONTO2");
        a.Sconto3 = numero(q, "SCONTO3");
        a.PrezzoAcquistoNetto = numero(q, "PREZZOACQUISTONETTO");
        // A null STATUS counts as not blocked; only the value 1 blocks.
        a.Bloccato = !q.fieldByName(QStringLiteral("STATUS")).isNull() &&
                     q.fieldByName(QStringLiteral("STATUS")).asInteger() == 1;
        q.close();
        Articolo = a;
        // False has two meanings that the caller can tell apart: with STATUS 1 Articolo is filled
        // and Bloccato is set, while for an unknown code Articolo is empty.
        return !Articolo.Bloccato;
    } catch (...) {
        // The query is kept for the next article, so it is closed on the error path as well before
        // the error goes on.
        q.close();
        throw;
    }
}

// ---------------------------------------------------------------- band price

struct TDDT_CalcolaPrezzo::Istruzioni {
    explicit Istruzioni(TTabXForm* ctx) : procedura(&ctx->IBDatabase1, &ctx->IBTransaction1) {}
    plat::Statement procedura;
    // This order also gives the placeholders of the statement, and the list decides which values
    // are bound for each article.
    QStringList ingressi;     // the procedure's inputs, in order
    QSet<QString> uscite;     // its outputs
    std::map<QString, QVariant> fissi;   // inputs fixed for the whole import
};

TDDT_CalcolaPrezzo::TDDT_CalcolaPrezzo(bool modoCarico, const QString& idDDT, TDataModuleLert& modulo)
    : modulo_(modulo)
{
    TTabXForm* ctx = modulo.Contesto();
    // Without bands the constructor ends here: Fascia and Procedura stay empty and istruzioni_
    // stays null, which CalcolaPrezzoArticolo and the destructor both test.
    FasceAbilitate = modulo.ValoreTabX(QStringLiteral("DocAbilitaFasce"), false) == QLatin1String("1");
    if (!FasceAbilitate) return;

    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);

    // The note with its customer's band and that of the customer's invoice
    // holder.
    bool ok = false;
    const qint64 id = idDDT.trimmed().toLongLong(&ok);
    // The left joins keep the note even when its customer or the invoice holder is missing. An ID
    // that is not a number is bound as null, matches no row, and so leads to band 0 and no date.
    q.setSql(QStringLiteral("SELECT D.CODICECLIENTE, D.DATADOCUMENTO, C.TIPOPREZZO AS FASCIACLIENTE, "
                            "H.TIPOPREZZO AS FASCIAINTESTATARIO FROM %1 D "
                            "LEFT JOIN CLIENTI C ON C.CODICE = D.CODICECLIENTE "
                            "LEFT JOIN CLIENTI H ON H.CODICE = C.INTESTATARIOFATTURA WHERE D.ID = :ID")
                 .arg(modoCarico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT")));
    q.setParam(QStringLiteral("ID"), ok ? QVariant(id) : QVariant());
    QString cliente, fasciaCliente, fasciaIntestatario;
    QDate data;
    q.open();
    if (!q.eof()) {
        cliente = testo(q, "CODICECLIENTE").trimmed();
        data = q.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
        fasciaCliente = testo(q, "FASCIACLIENTE").trimmed();
        fasciaIntestatario = testo(q, "FASCIAINTESTATARIO").trimmed();
    }
    q.close();
    Fascia = fasciaCliente.isEmpty() ? QStringLiteral("0") : fasciaCliente;
    // The holder's band counts only when the customer's is empty or 0: customer 2 and holder 3
    // give 2, customer 0 and holder 3 give 3, and both empty give 0.
    if (Fascia == QLatin1String("0") && !fasciaIntestatario.isEmpty()) Fascia = fasciaIntestatario;

    // The procedure: the agent variants when the archive has them.
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :NOME"));
    q.setParam(QStringLiteral("NOME"), kPrezziAgente);
    q.open();
    // Only the plain agent procedure is looked up. The promotional setting is consulted when that
    // one exists; whether the procedure finally chosen is there is established below from its
    // declared outputs.
    const bool conAgente = !q.eof() && q.field(0)->asInteger() > 0;
    q.close();
    Procedura = kPrezziDaListino;
    if (conAgente)
        Procedura = modulo.ValoreTabX(QStringLiteral("DocAbilitaFascePromoVeloci"), false) == QLatin1String("1")
                        ? kPrezziPromo
                        : kPrezziAgente;

    istruzioni_ = std::make_unique<Istruzioni>(ctx);
    Istruzioni& ist = *istruzioni_;
    // Its parameters as it declares them: inputs by name, outputs read only
    // when declared.
    q.setSql(QStringLiteral("SELECT RDB$PARAMETER_NAME, RDB$PARAMETER_TYPE FROM RDB$PROCEDURE_PARAMETERS "
                            "WHERE RDB$PROCEDURE_NAME = :NOME ORDER BY RDB$PARAMETER_TYPE, RDB$PARAMETER_NUMBER"));
    q.setParam(QStringLiteral("NOME"), Procedura);
    q.open();
    while (!q.eof()) {
        // Catalogue names can come padded with blanks, so they are trimmed before being used as
        // keys. Type 0 marks an input, and anything else goes among the outputs.
        const QString nome = q.field(0)->asString().trimmed().toUpper();
        if (q.field(1)->asInteger() == 0)
            ist.ingressi << nome;
        else
            ist.uscite.insert(nome);
        q.next();
    }
    q.close();
    // A procedure absent from the catalogue yields no parameters, so having no outputs is taken as
    // not found, and the import stops before any row is priced.
    if (ist.uscite.isEmpty()) throw plat::DbError(QStringLiteral("Procedura ") + Procedura + QStringLiteral(" non trovata"));

    // The promotional procedure is given the customer, the others the band. A fixed value whose
    // name the procedure does not declare does no harm, since binding goes through the declared
    // inputs only.
    if (Procedura == kPrezziPromo)
        ist.fissi[QStringLiteral("CLIENTE")] = cliente;
    else
        ist.fissi[QStringLiteral("FASCIA")] = Fascia;
    // One piece per barcode: the file's quantities never reach the band.
    ist.fissi[QStringLiteral("QUANTITA")] = 1;
    ist.fissi[QStringLiteral("DATA")] = data.isValid() ? QVariant(data) : QVariant();
    if (conAgente) ist.fissi[QStringLiteral("AGENTE")] = qint64(-1);

    QStringList segnaposti;
    // Inputs ARTICOLO and FASCIA, for example, would end the statement with (:ARTICOLO, :FASCIA).
    // With no inputs the parentheses are left out altogether.
    for (const QString& nome : ist.ingressi) segnaposti << QLatin1Char(':') + nome;
    QString sql = QStringLiteral("EXECUTE PROCEDURE ") + Procedura;
    if (!segnaposti.isEmpty()) sql += QLatin1Char('(') + segnaposti.join(QStringLiteral(", ")) + QLatin1Char(')');
    ist.procedura.setSql(sql);
    plat::setReadOnly(ist.procedura);   // a price band's procedure only computes
    ist.procedura.prepare();
}

TDDT_CalcolaPrezzo::~TDDT_CalcolaPrezzo()
{
    if (istruzioni_) istruzioni_->procedura.close();
}

void TDDT_CalcolaPrezzo::CalcolaPrezzoArticolo(TArticolo& articolo)
{
    // The free goods are reset before the test on bands, so an article priced earlier does not
    // keep old ones even when bands are off. In the numeric fields -1 stands for no answer.
    articolo.OmaSoglia = -1;
    articolo.OmaQuantita = -1;
    articolo.OmaMultipli = -1;
    articolo.OmaCodice.clear();
    articolo.OmaEstensione.clear();
    if (!FasceAbilitate || !istruzioni_) return;

    Istruzioni& ist = *istruzioni_;
    plat::Statement& p = ist.procedura;
    // A copy is taken so that the article's own values never enter the set shared by the whole
    // import.
    std::map<QString, QVariant> valori = ist.fissi;
    valori[QStringLiteral("ARTICOLO")] = articolo.Codice;
    // The band procedures name "no extension" as "0".
    valori[QStringLiteral("ESTENSIONE")] = prezzi::EstCodice(articolo.Estensione);
    for (const QString& nome : ist.ingressi) {
        const auto it = valori.find(nome);
        // Each declared input is set on each call, and one this code has no value for is bound as
        // null.
        p.setParam(nome, it == valori.end() ? QVariant() : it->second);
    }
    modulo_.Contesto()->IBTransaction1.startIfNeeded();
    try {
        p.execQuery();
        const int decimali = modulo_.ModuloMagazzino->Decimali;
        // An output the procedure does not declare counts as 0.
        auto arrotondato = [&](const char* nome) {
            const QString n = QString::fromLatin1(nome);
            return ist.uscite.contains(n) ? Arrotonda(decimali, p.fieldByName(n).asFloat()) : 0.0;
        };
        // The outputs are read while the statement is still open, and rounded to the warehouse
        // module's decimals.
        const double prezzo = arrotondato("PREZZONETTO");
        const double s1 = arrotondato("SCONTOUNO"), s2 = arrotondato("SCONTODUE"), s3 = arrotondato("SCONTOTRE");
        const double provvigione = arrotondato("PROVVIGIONE");
        // An undeclared output and a null one look alike here, so in both cases the reset value
        // survives: a null OMA_QUANTITA leaves -1.
        auto opzionale = [&](const char* nome) -> plat::Value {
            const QString n = QString::fromLatin1(nome);
            return ist.uscite.contains(n) ? p.fieldByName(n) : plat::Value();
        };
        // Work goes on in a copy that starts from the article as reset above. The three discounts
        // replace whatever the article carried, such as those read from the register, while its
        // other fields pass through unchanged.
        TArticolo r = articolo;
        r.PrezzoVendita = prezzo;
        r.Sconto1 = s1;
        r.Sconto2 = s2;
        r.Sconto3 = s3;
        r.Provvigione = provvigione;
        if (const auto v = opzionale("OMA_SOGLIA"); !v.isNull()) r.OmaSoglia = v.asInteger();
        if (const auto v = opzionale("OMA_CODICE"); !v.isNull()) r.OmaCodice = v.asString().trimmed();
        if (const auto v = opzionale("OMA_ESTENSIONE"); !v.isNull()) r.OmaEstensione = v.asString().trimmed();
        if (const auto v = opzionale("OMA_QUANTITA"); !v.isNull()) r.OmaQuantita = v.asInteger();
        if (const auto v = opzionale("OMA_MULTIPLI"); !v.isNull()) r.OmaMultipli = v.asInteger();
        p.close();
        // Assigned last, so if the procedure or a reading fails the article keeps its earlier
        // price and discounts, with only the free goods reset.
        articolo = r;
    } catch (...) {
        p.close();
        throw;
    }
}

} // namespace warf
