// Small operations the document editors and prints share: instalments of
// a document, placeholders of sent documents, automatic transport costs,
// the authenticated operator of a transport note, file-name cleaning, the
// configurable external calls of the editors' buttons, the text splitter and
// the owner of a vehicle.
#include <QVariant>
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/Testo.h"
#include "platform/ui/Messages.h"

namespace warf {

// Replaces one character by one, so the length stays the same. The dot is replaced too: "a/b
// 1.pdf" becomes "a_b_1_pdf", so an extension has to be added afterwards. Different texts can give
// the same name, as "A-1" and "A/1" do.
QString NormalizzaPerNomeFile(const QString& testo)
{
    QString r = testo;
    for (QChar& c : r)
        if (!ELettera(c) && !ECifra(c)) c = QLatin1Char('_');
    return r;
}

// ---------------------------------------------------------------- instalments

bool TDataModuleLert::verificaScadenze(const char* tabella, const QString& data, const QString& numero,
                                       const QString& linea, const QString* fornitore)
{
    const QDate d = QDate::fromString(data.trimmed(), QStringLiteral("dd/MM/yyyy"));
    // An unreadable date, such as "31/02/2024", gives the same false as a document without
    // instalments.
    if (!d.isValid()) return false;
    ParametriSql par{{QStringLiteral("DATA"), d}, {QStringLiteral("NUMERO"), numero}, {QStringLiteral("LINEA"), linea}};
    // Instalments stored under 'NO LINEA' count for a document of whatever line. The table name is
    // joined into the text, so it must come from the fixed names of the callers below.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DATADOCUMENTO = :DATA AND NUMERODOCUMENTO = :NUMERO "
                                 "AND (LINEADOCUMENTO = :LINEA OR LINEADOCUMENTO = 'NO LINEA')")
                      .arg(QLatin1String(tabella));
    // The test is on the pointer, not on the text: an empty supplier code still adds the
    // condition. Suppliers number their documents independently, so the same number and date may
    // occur for two of them.
    if (fornitore) {
        sql += QStringLiteral(" AND CODICEPERSONA = :FORNITORE");
        par.emplace_back(QStringLiteral("FORNITORE"), *fornitore);
    }
    // Reads on a transaction of its own, so the main one is not started. Instalments still
    // uncommitted there are not seen.
    TransazioneLettura tr(&Contesto()->IBDatabase1);
    plat::Query q(&Contesto()->IBDatabase1, tr.get());
    ImpostaIstruzione(q, sql, par);
    q.open();
    const bool esiste = !q.eof() && q.field(0)->asInteger() > 0;
    q.close();
    return esiste;
}

bool TDataModuleLert::VerificaEsistenzaScadCli(const QString& data, const QString& numero, const QString& linea)
{
    // Without a supplier the date, number and line alone identify the document.
    return verificaScadenze("SCADCLI", data, numero, linea, nullptr);
}

bool TDataModuleLert::VerificaEsistenzaScadFor(const QString& data, const QString& numero, const QString& linea,
                                               const QString& fornitore)
{
    // The supplier code is passed by address, which is valid since the callee uses it only during
    // the call.
    return verificaScadenze("SCADFOR", data, numero, linea, &fornitore);
}

bool TDataModuleLert::VerificaEsistenzaScadOrdCli(const QString& data, const QString& numero, const QString& linea)
{
    return verificaScadenze("SCADCLIO", data, numero, linea, nullptr);
}

bool TDataModuleLert::VerificaEsistenzaScadOrdFor(const QString& data, const QString& numero, const QString& linea,
                                                  const QString& fornitore)
{
    return verificaScadenze("SCADFORO", data, numero, linea, &fornitore);
}

// ---------------------------------------------------------------- placeholders

void TDataModuleLert::InterpretaTag(const QString& testo, const TArrayTagMail& tag, QString& risultato)
{
    // The replacements run one after the other on the same text, so a value that contains a later
    // placeholder is replaced in turn: with <A> giving "<B>" and <B> giving "x", the text "<A>"
    // ends as "x". The match is case-sensitive.
    risultato = testo;
    for (const auto& [segnaposto, valore] : tag)
        if (!segnaposto.isEmpty()) risultato.replace(segnaposto, valore, Qt::CaseSensitive);
}

void TDataModuleLert::InterpretaTagInvioDoc(const QString& testo, const QString& data, const QString& numero,
                                            QString& risultato)
{
    // "DDT <NUMERODOC> del <DATADOC>" with number 12 and date 05/03/2024 becomes "DDT 12 del
    // 05/03/2024".
    InterpretaTag(testo, {{QStringLiteral("<DATADOC>"), data}, {QStringLiteral("<NUMERODOC>"), numero}}, risultato);
    // A bracket still present means an unknown or misspelt placeholder, such as <numerodoc> in
    // small letters, or a value that has one itself. The exception leaves the partly replaced text
    // in risultato.
    if (risultato.contains(QLatin1Char('<')) || risultato.contains(QLatin1Char('>')))
        throw ErroreDocumento(QStringLiteral("Rilevata presenza di caratteri non validi (\"<\", \">\")"));
}

// ---------------------------------------------------------------- transport costs

bool TDataModuleLert::CheckSpeseTrasporto(const QString& cliente, const QString& vettore, const QString& porto,
                                          const QString& trasportoACura, long double& spese)
{
    (void)cliente;
    // The whole check is off unless this setting is "1". True from this method means that spese
    // was changed; false means that it is as the caller passed it.
    if (ValoreTabX(QStringLiteral("AssCostiTraspAuto"), false) != QLatin1String("1")) return false;
    const QString portoAuto = ValoreTabX(QStringLiteral("PortoCostiTraspAuto"), false);
    // Without a configured delivery term there is nothing to compare porto with, so the check ends
    // here.
    if (portoAuto.isEmpty()) return false;

    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    // The carrier's costs to the cent; 0 without a carrier.
    auto speseVettore = [&]() -> long double {
        if (vettore.isEmpty()) return 0;
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q, QStringLiteral("SELECT IMPORTOSPESE FROM VETTORI WHERE CODICE = :CODICE"),
                          {{QStringLiteral("CODICE"), vettore}});
        q.open();
        // An unknown carrier and one with a NULL cost both count as 0.
        const long double v = q.eof() || q.field(0)->isNull() ? 0.0L : static_cast<long double>(q.field(0)->asFloat());
        q.close();
        return Arrotonda(2, v);
    };
    const auto importo = [](long double x) { return FormattaImporto(static_cast<double>(x)); };

    // Less than a cent counts as no costs: 0.005 enters this branch, 0.01 goes on to the
    // questions. Rounding to 6 decimals first keeps binary noise from deciding at the limit.
    if (Arrotonda(6, std::fabs(static_cast<double>(spese))) <= 0.009) {
        // Costs are filled in only for the configured term and a known carrier. With a carrier
        // cost of 12.50 and spese at 0, the user is told and spese becomes 12.50.
        if (porto != portoAuto || vettore.isEmpty()) return false;
        const long double v = speseVettore();
        if (v == 0) return false;
        plat::messageDlg(QStringLiteral("Attenzione: aggiorno spese trasporto euro ") + importo(v),
                         plat::MsgType::Information, plat::mbOK);
        spese = v;
        return true;
    }

    // Each question removes the costs the user typed: Enter keeps them.
    auto chiedi = [](const QString& testo) {
        return plat::messageDlg(testo, plat::MsgType::Warning, plat::mbYesNo, plat::mbNo) == plat::mrYes;
    };
    // From here on there are costs to question. A "no" does not end the check but passes to the
    // next condition, so one call may ask several questions; the first "yes" decides and returns.
    if (porto != portoAuto) {
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q, QStringLiteral("SELECT DESCRIZIONE FROM PORTO WHERE CODICE = :CODICE"),
                          {{QStringLiteral("CODICE"), porto}});
        q.open();
        // A code missing from the table is shown as it is, so that the question still names
        // something.
        const QString descrizione = q.eof() ? porto : q.field(0)->asString();
        q.close();
        if (chiedi(QStringLiteral("Assegnate spese trasporto ma il porto non è \"") + descrizione +
                   QStringLiteral("\" - Procedo alla rimozione spese?"))) {
            spese = 0;
            return true;
        }
    }
    if (trasportoACura != QLatin1String("VETTORE") &&
        chiedi(QStringLiteral("Assegnate spese trasporto ma il trasporto non è a cura del vettore - Procedo alla "
                              "rimozione spese?"))) {
        spese = 0;
        return true;
    }
    if (vettore.isEmpty() &&
        chiedi(QStringLiteral("Assegnate spese trasporto ma il vettore non è specificato - Procedo alla rimozione spese?"))) {
        spese = 0;
        return true;
    }
    const long double v = speseVettore();
    // Both sides are compared to the cent, so 12.504 against 12.50 asks nothing. A "yes" here
    // replaces the costs with the carrier's instead of removing them.
    if (Arrotonda(2, spese) != Arrotonda(2, v) &&
        chiedi(QStringLiteral("Le spese trasporto assegnate sono ") + importo(spese) + QStringLiteral(" ma per il ") +
               QStringLiteral("trasportatore corrente è previsto ") + importo(v) + QStringLiteral(" - Provvedo alla ") +
               QStringLiteral("correzione?"))) {
        spese = v;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- operator, external calls

bool TDataModuleLert::ModificaOperatoreDDT(const QString& id, int operatore)
{
    TTabXForm* ctx = Contesto();
    const QString sql = QStringLiteral("UPDATE DDT SET OPERATORE = :OPERATORE WHERE ID = :ID");
    bool ok = false;
    const qint64 chiaveDoc = id.trimmed().toLongLong(&ok);
    // Empty or non-numeric text, such as "12a", stops here before a transaction is started; outer
    // blanks have been trimmed, so " 42 " is accepted.
    if (!ok) {
        plat::messageDlg(QStringLiteral("Fallita assegnazione utente autenticato:\r") +
                             QStringLiteral("identificativo del DDT non valido: \"") + id + QLatin1Char('"'),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
    // Built outside the try so that the handler can record the parameters along with the
    // statement.
    const ParametriSql par{{QStringLiteral("OPERATORE"), operatore}, {QStringLiteral("ID"), chiaveDoc}};
    try {
        ctx->IBTransaction1.startIfNeeded();
        ImpostaIstruzione(QueryAux1, sql, par);
        QueryAux1.execSQL();
        // Also commits whatever else is pending in the main transaction. True means that the
        // statement and the commit went through; the number of rows changed is not read.
        ctx->IBTransaction1.commitRetaining();
        return true;
    } catch (const std::exception& e) {
        // Recorded before the rollback; an error of the rollback is then dropped, so the message
        // shows the original cause.
        SalvaErroreSql(sql, par);
        try {
            ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
        plat::messageDlg(QStringLiteral("Fallita assegnazione utente autenticato:\r") + QString::fromUtf8(e.what()),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

bool TDataModuleLert::ProceduraEsternaPersonalizzata(const QString& punto, const QString& numero, QString& libreria,
                                                     QString& funzione, QString& etichetta)
{
    // The point and the number are joined to the end of each setting's name: "Fattura" and "2"
    // would read "ChiamateEsterneAbilitaFattura2".
    const QString chiave = punto + numero;
    // When the call is not enabled the three output strings are not touched, so the caller must
    // look at the result before using them.
    if (ValoreTabX(QStringLiteral("ChiamateEsterneAbilita") + chiave, false) != QLatin1String("1")) return false;
    libreria = ValoreTabX(QStringLiteral("ChiamateEsterneDLL") + chiave, false);
    funzione = ValoreTabX(QStringLiteral("ChiamateEsterneFunzione") + chiave, false);
    etichetta = ValoreTabX(QStringLiteral("ChiamateEsterneEtichetta") + chiave, false);
    return true;
}

// ---------------------------------------------------------------- text lines, vehicle owner

void TDataModuleLert::DividiTesto(const QString& testo, int larghezza, QStringList& righe)
{
    // The leading :: is needed: inside the class the bare name finds this method and hides the
    // free function. The result replaces what righe held.
    righe = ::DividiTesto(testo, larghezza);
}

QString TDataModuleLert::DecodificaClienteVeicolo(const QString& codiceVeicolo)
{
    // An empty code is answered without starting the main transaction.
    if (codiceVeicolo.isEmpty()) return QString();
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // The value is bound as a text of its own length, so that a code longer
    // than the column is simply not found.
    ImpostaIstruzione(q, QStringLiteral("SELECT CODICECLIENTE FROM VEICOLI WHERE CODICEVEICOLO = CAST(:CODICE AS VARCHAR(255))"),
                      {{QStringLiteral("CODICE"), codiceVeicolo}});
    q.open();
    // An unknown vehicle gives an empty string, the same answer as an empty code.
    const QString cliente = q.eof() ? QString() : q.field(0)->asString();
    q.close();
    return cliente;
}

} // namespace warf
