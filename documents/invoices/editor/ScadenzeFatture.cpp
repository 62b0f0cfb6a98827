// The instalments of an invoice: the instalment window of the module or of
// the legacy accounting library, and the automatic instalments of a sales
// invoice whose payment makes them implicitly, written before its first
// view or print.
#include <QDate>

#include "accounting/instalments/DMScadPag.h"
#include "accounting/instalments/ScadPagForm.h"
#include "documents/core/lert/DMLert.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/editor/LibrerieFatture.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Avviso.h"
#include "framework/util/CodiceIntero.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// Blank text becomes a null column: "  " gives null, " 12 " gives "12".
QVariant testoONull(const plat::Value& v)
{
    const QString t = v.isNull() ? QString() : v.asString().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// A code that is null or not a whole number becomes null instead of 0, so that no row is stored
// with a code 0 that nobody entered.
QVariant interoONull(const plat::Value& v)
{
    if (v.isNull()) return {};
    const std::optional<int> n = CodiceIntero(v.asString());
    return n ? QVariant(*n) : QVariant();
}

// The columns of an automatic instalment, in the order of the insert.
const QStringList kColonneRata = {
    "DATADOCUMENTO",  "NUMERODOCUMENTO",  "LINEADOCUMENTO",    "NUMERORATA",          "IDDOCUMENTO",
    "CODICEPERSONA",  "TOTALERATE",       "DATASCADENZA",      "CODICEINTERNO",       "CODICEPAGAMENTO",
    "TIPOPAGAMENTO",  "IMPORTORATA",      "IMPORTODOCUMENTO",  "CODICEBANCAAPPOGGIO", "DESCRIZIONEBANCA",
    "CODICEBANCAABI", "CODICESPORTELLOCAB", "NCONTOCORRENTE",  "EMESSARICHIESTAPAGAMENTO", "PAGATO",
    "CODICENSBANCA",  "CONTABILIZZATO",   "TIPODOC",           "CIN",                 "CODICEIBAN",
    "CODICEPERSONAALTERNATIVO",
};

} // namespace

// ---------------------------------------------------------------- the instalment window

bool TFattureForm::MostraScadPagFattura()
{
    // The answer false covers an empty list, a failure already shown, and the module's window
    // closed without OK.
    if (ListaVuota()) return false;
    TDataModuleLert* dm = ModuloDocumenti();
    TTabXForm* ctx = Contesto();
    IDDocumento = IdListaCorrente();
    // With the ModoContabScad switch off, the instalments are handled by the legacy library; with
    // it on, by the module's own window further down.
    if (!AccesoFattura(dm->ValoreTabX(QStringLiteral("ModoContabScad"), false))) {
        // Named byte arrays, because the library gets bare pointers into them: they must live
        // until the call has returned.
        const QByteArray id = IDDocumento.toUtf8(), linea = campoLista("LINEA").toUtf8();
        const int utente = ctx->GetNumUser();
        using Fn = void (*)(int, const char*, const char*);
        // The library's function returns nothing, so true here means that the call came back, not
        // that the user confirmed anything.
        return ChiamaLibreriaFattura(
            QStringLiteral("VelmoPX.dll"), "ScadPagamenti",
            {QStringLiteral("Non trovato il file VelmoPX.dll"),
             QStringLiteral("Non trovata funzione ScadPagamenti nel file VelmoPX.dll"),
             QStringLiteral("Errore nell'accesso alla DLL esterna per per la scadenza pagamenti\r\r"),
             QStringLiteral("Errore interno nella DLL esterna per la scadenza pagamenti\r\r")},
            [&](void* f) { reinterpret_cast<Fn>(f)(utente, id.constData(), linea.constData()); });
    }

    // Reads an amount from the list's current row; a missing column or a null counts as 0.
    auto numero = [this](const char* c) {
        plat::Field* f = QueryLista.findField(QString::fromLatin1(c));
        return f && !f->isNull() ? f->asFloat() : 0.0;
    };
    // A missing column or a null gives an invalid date.
    auto data = [this](const char* c) {
        plat::Field* f = QueryLista.findField(QString::fromLatin1(c));
        return f && !f->isNull() ? f->asDate() : QDate();
    };
    TScadPagInfo info;
    // The kind of document, the person's column, the F or C mark and the table asked for the bank
    // all follow from Acquisto and must agree with one another.
    info.Tipo = Acquisto ? tspFatturaFornitore : tspFatturaCliente;
    info.DataDocumento = data("DATADOCUMENTO");
    info.NDocumento = campoLista("NDOCUMENTO");
    info.Linea = campoLista("LINEA");
    info.ID = IDDocumento.toInt();
    info.CodicePersona = campoLista(Acquisto ? "CODICEFORNITORE" : "CODICECLIENTE");
    info.TipoPersona = Acquisto ? QStringLiteral("F") : QStringLiteral("C");
    // Kept as an optional beside the 0 stored in info, so that the payment's type is looked up
    // below only for a code that was really there.
    const std::optional<int> pagamento = CodiceIntero(campoLista("PAGAMENTO"));
    info.CodicePagamento = pagamento.value_or(0);
    info.CodiceBanca = CodiceIntero(campoLista("CODICEBANCA")).value_or(0);
    info.DescrizioneBanca = campoLista("BANCA");
    info.ABI = campoLista("CODICEBANCAABI");
    info.CAB = campoLista("CODICESPORTELLOCAB");
    info.NContoCorrente = campoLista("NCONTOCORRENTE");
    info.TotaleIVA = numero("TOTALEIVA");
    // With a withholding the instalments are due on the net to pay: total 1220, withholding 200
    // and net 1020 give 1020. The threshold of 0.009 keeps a rounding remainder in RITACC from
    // counting as a withholding.
    info.TotaleDocumento = numero("RITACC") > 0.009 ? numero("TOTNETTODAPAGARE") : numero("TOTALEDOCUMENTO");
    info.DecorrenzaPagamento = data("DECORRENZAPAGAMENTO");
    info.TipoDocumento = QStringLiteral("FT");
    try {
        // These lookups go through a read transaction of their own, apart from the one the list
        // uses.
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Statement s(&ctx->IBDatabase1, tr.get());
        // Runs a query of one key, :C, and gives the first column of its first row, or a null
        // value when there is no row. The statement is closed each time, so the next lookup can
        // set another text on it.
        auto leggi = [&s](const QString& sql, const QVariant& chiave) {
            ImpostaIstruzione(s, sql, {{QStringLiteral("C"), chiave}});
            s.execQuery();
            const plat::Value v = s.eof() ? plat::Value() : s.field(0);
            s.close();
            return v;
        };
        const plat::Value nc =
            leggi(QStringLiteral("SELECT FATTURANOTACREDITO FROM TIPIDOC WHERE TIPODOCUMENTO = :C"), campoLista("TIPODOCUMENTO"));
        // The N in the document type's FATTURANOTACREDITO marks a credit note. A type that is not
        // found or holds another value leaves the FT set above.
        if (!nc.isNull() && nc.asString().trimmed() == QLatin1String("N")) info.TipoDocumento = QStringLiteral("NC");
        // Without a person's code there is no row to look for, and NostraBanca keeps the value it
        // had from the start.
        if (!info.CodicePersona.isEmpty()) {
            const plat::Value b = leggi(Acquisto ? QStringLiteral("SELECT NSBANCA FROM FORNITO WHERE CODICE = :C")
                                                 : QStringLiteral("SELECT NSBANCA FROM CLIENTI WHERE CODICE = :C"),
                                        info.CodicePersona);
            info.NostraBanca = b.isNull() ? 0 : b.asInteger();
        }
        if (pagamento) {
            const plat::Value t = leggi(QStringLiteral("SELECT TIPOPAGAMENTO FROM PAGAMENT WHERE CODICE = :C"), *pagamento);
            info.TipoPagamento = t.isNull() ? 0 : t.asInteger();
        }
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), TestoEccezioneFattura(e)));
        return false;
    }
    // By now info is complete and the lookups' transaction has ended with its block, so none is
    // held open by this method while the user works in the modal window.
    TScadPagForm f(this, dm->SlotContesto, info);
    return f.showModal() == plat::mrOk;
}

// ---------------------------------------------------------------- automatic instalments

bool TFattureForm::CheckScadenzeAutomatiche()
{
    // A window that writes nothing leaves them to a user who may.
    if (Acquisto || SolaLettura || ListaVuota()) return true;
    // The answer tells the caller whether it may go on: true also when there was nothing to
    // generate, false only after an error that has been shown.
    const std::optional<int> pagamento = CodiceIntero(campoLista("PAGAMENTO"));
    if (campoLista("PAGAMENTO").isEmpty()) return true;
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    // The id is taken from the list once and serves both the reading and the IDDOCUMENTO of each
    // instalment.
    const qint64 id = IdListaCorrente().toLongLong();

    // The invoice with its type, customer and payment, and the instalments
    // of its date and number already there (of its line or of none).
    struct {
        // The defaults are those of an invoice that generates nothing: if no row is found, trovata
        // and implicite stay false and the check after the reading ends the method.
        bool trovata = false, implicite = false, notaCredito = false, pagate = false;
        // Instalments already stored for the same date and number. One is enough to stop the
        // generation, so a second view or print does not write them twice.
        int esistenti = 0;
        QVariant nsBanca, iban, cin, alternativo, tipoPagamento;
        QVariant data, numero, linea, cliente, codiceBanca, banca, abi, cab, conto;
        QDate dataDocumento, decorrenza;
        double totale = 0, netto = 0, ritenuta = 0, iva = 0;
    } f;
    try {
        // The invoice is read again from the database instead of the list, whose row may be older.
        // The left joins keep it even when its type, customer or payment has no row; a payment
        // that is not a number is passed as null and matches none.
        LeggiRiga(ctx->IBDatabase1,
                  QStringLiteral(
                      "SELECT B.FATTURANOTACREDITO, C.NSBANCA, C.CODICEIBAN, C.CIN, C.INFO10 AS CODICEPERSONAALTERNATIVO,\n"
                      "  D.TIPOPAGAMENTO, D.GENERASCADENZEIMPLICITO, D.GENERASCADENZEPAGATE,\n"
                      "  (SELECT COUNT(*) FROM SCADCLI A1 WHERE A1.DATADOCUMENTO = A.DATADOCUMENTO\n"
                      "     AND A1.NUMERODOCUMENTO = A.NDOCUMENTO\n"
                      "     AND (A1.LINEADOCUMENTO = A.LINEA OR A1.LINEADOCUMENTO = 'NO LINEA')) AS SCADENZE,\n"
                      "  A.DATADOCUMENTO, A.NDOCUMENTO, A.LINEA, A.CODICECLIENTE, A.CODICEBANCA, A.BANCA, A.CODICEBANCAABI,\n"
                      "  A.CODICESPORTELLOCAB, A.NCONTOCORRENTE, A.TOTALEDOCUMENTO, A.TOTNETTODAPAGARE, A.RITACC,\n"
                      "  A.TOTALEIVA, A.DECORRENZAPAGAMENTO\n"
                      "FROM FATTURE A\n"
                      "LEFT JOIN TIPIDOC B ON A.TIPODOCUMENTO = B.TIPODOCUMENTO\n"
                      "LEFT JOIN CLIENTI C ON A.CODICECLIENTE = C.CODICE\n"
                      "LEFT JOIN PAGAMENT D ON D.CODICE = :PAGAMENTO\n"
                      "WHERE A.ID = :ID"),
                  {{QStringLiteral("PAGAMENTO"), pagamento ? QVariant(*pagamento) : QVariant()}, {QStringLiteral("ID"), id}},
                  [&f](const plat::Statement& s) {
                      // Looks up a column by name. The names without an alias in the SELECT must
                      // therefore stay as they are written here.
                      auto v = [&s](const char* c) { return s.fieldByName(QString::fromLatin1(c)); };
                      auto num = [&v](const char* c) { return v(c).isNull() ? 0.0 : v(c).asFloat(); };
                      f.trovata = true;
                      // Only a 1 in the payment's GENERASCADENZEIMPLICITO asks for instalments;
                      // null, as after a join that found nothing, means no.
                      f.implicite = !v("GENERASCADENZEIMPLICITO").isNull() && v("GENERASCADENZEIMPLICITO").asInteger() == 1;
                      // Decides the PAGATO column further down: instalments of such a payment are
                      // written as already paid.
                      f.pagate = !v("GENERASCADENZEPAGATE").isNull() && v("GENERASCADENZEPAGATE").asInteger() == 1;
                      f.notaCredito = !v("FATTURANOTACREDITO").isNull() && v("FATTURANOTACREDITO").asString().trimmed() == "N";
                      f.esistenti = v("SCADENZE").asInteger();
                      // Null is kept apart from 0: the column CODICENSBANCA is to stay null, while
                      // the calculation below gets 0 in its place.
                      f.nsBanca = v("NSBANCA").isNull() ? QVariant() : QVariant(v("NSBANCA").asInteger());
                      f.iban = testoONull(v("CODICEIBAN"));
                      f.cin = testoONull(v("CIN"));
                      f.alternativo = testoONull(v("CODICEPERSONAALTERNATIVO"));
                      f.tipoPagamento = v("TIPOPAGAMENTO").isNull() ? QVariant() : QVariant(v("TIPOPAGAMENTO").asInteger());
                      f.dataDocumento = v("DATADOCUMENTO").asDate();
                      f.numero = testoONull(v("NDOCUMENTO"));
                      f.linea = testoONull(v("LINEA"));
                      f.cliente = testoONull(v("CODICECLIENTE"));
                      f.codiceBanca = interoONull(v("CODICEBANCA"));
                      // The bank's name as the header holds it.
                      f.banca = v("BANCA").isNull() || v("BANCA").asString().isEmpty() ? QVariant() : QVariant(v("BANCA").asString());
                      f.abi = testoONull(v("CODICEBANCAABI"));
                      f.cab = testoONull(v("CODICESPORTELLOCAB"));
                      f.conto = testoONull(v("NCONTOCORRENTE"));
                      f.totale = num("TOTALEDOCUMENTO");
                      f.netto = num("TOTNETTODAPAGARE");
                      f.ritenuta = num("RITACC");
                      f.iva = num("TOTALEIVA");
                      // Left invalid when the invoice has no starting date, which makes the
                      // calculation below work one out from the payment and the document's date.
                      f.decorrenza = v("DECORRENZAPAGAMENTO").isNull() ? QDate() : v("DECORRENZAPAGAMENTO").asDate();
                  });
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), TestoEccezioneFattura(e)));
        return false;
    }
    // The payment is tested last because it is dereferenced from here on.
    if (!f.trovata || !f.implicite || f.esistenti >= 1 || !pagamento) return true;

    // The amount split among the instalments, and also stored as the document's amount in each of
    // them: total 1220 with net 1020 gives 1020 if there is a withholding, otherwise 1220.
    const double daPagare = f.ritenuta > 0 ? f.netto : f.totale;
    ArrayOfScadenze scadenze;
    try {
        TDataModuleScadPagF modulo(dm->SlotContesto);
        QDate decorrenza = f.decorrenza;
        // A starting date stored on the invoice takes precedence over the one derived from the
        // payment.
        if (!decorrenza.isValid()) decorrenza = modulo.CalcolaDecorrenzaPagamento(*pagamento, f.dataDocumento);
        // Fills scadenze with the number, due date and amount of each instalment; nothing is
        // written to the database by this method until the loop below.
        modulo.CalcolaScadenze(*pagamento, f.nsBanca.isNull() ? 0 : f.nsBanca.toInt(), daPagare, f.iva, decorrenza, scadenze);
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Impossibile procedere con la generazione automatica delle scadenze:\r") + TestoEccezioneFattura(e));
        return false;
    }
    // No instalments to write is not an error, so the view or print may go on.
    if (scadenze.isEmpty()) return true;

    // Read once before the writing starts; with the switch off the alternative person's code is
    // stored as null, even if the customer has one.
    const bool alternativo = AccesoFattura(dm->ValoreTabX(QStringLiteral("AbilitaCodPersAlternativo"), false));
    try {
        // One write scope holds all the rows, so that the invoice gets its whole set of
        // instalments together.
        TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
        // The text is built once from the column list and used for every row.
        const QString sql = TestoInserimento(QStringLiteral("SCADCLI"), kColonneRata);
        for (const TScadenza& s : scadenze) {
            // Each row takes a new number from the generator for CODICEINTERNO, so two instalments
            // of one invoice never share the same draw.
            const QString chiave = ctx->ValoreGeneratore(QStringLiteral("CODICEINTERNOSCADCLICOUNTER"));
            // The names must match kColonneRata, from which the insert is built: a new column has
            // to be added in both places. What varies from row to row is the number, due date, key
            // and amount; with three instalments TOTALERATE is 3 in all of them.
            ambito.Esegui(sql, {{"DATADOCUMENTO", f.dataDocumento.isValid() ? QVariant(f.dataDocumento) : QVariant()},
                                {"NUMERODOCUMENTO", f.numero},
                                {"LINEADOCUMENTO", f.linea},
                                {"NUMERORATA", s.NUMERORATA},
                                {"IDDOCUMENTO", id},
                                {"CODICEPERSONA", f.cliente},
                                {"TOTALERATE", int(scadenze.size())},
                                {"DATASCADENZA", s.DATASCADENZA.isValid() ? QVariant(s.DATASCADENZA) : QVariant()},
                                {"CODICEINTERNO", chiave.toLongLong()},
                                {"CODICEPAGAMENTO", *pagamento},
                                {"TIPOPAGAMENTO", f.tipoPagamento},
                                {"IMPORTORATA", s.IMPORTORATA},
                                {"IMPORTODOCUMENTO", daPagare},
                                {"CODICEBANCAAPPOGGIO", f.codiceBanca},
                                {"DESCRIZIONEBANCA", f.banca},
                                {"CODICEBANCAABI", f.abi},
                                {"CODICESPORTELLOCAB", f.cab},
                                {"NCONTOCORRENTE", f.conto},
                                {"EMESSARICHIESTAPAGAMENTO", 0},
                                {"PAGATO", f.pagate ? 1 : 0},
                                {"CODICENSBANCA", f.nsBanca},
                                {"CONTABILIZZATO", 0},
                                {"TIPODOC", f.notaCredito ? 1 : 0},
                                {"CIN", f.cin},
                                {"CODICEIBAN", f.iban},
                                {"CODICEPERSONAALTERNATIVO", alternativo ? f.alternativo : QVariant()}});
        }
        // Stands after the loop: an error on the second of three rows jumps to the handlers
        // without confirming the first.
        ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        Errore(QStringLiteral("Errore interno durante la generazione automatica delle scadenze:\r") + e.testo());
        return false;
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante la generazione automatica delle scadenze:\r") + TestoEccezioneFattura(e));
        return false;
    }
    return true;
}

} // namespace warf
