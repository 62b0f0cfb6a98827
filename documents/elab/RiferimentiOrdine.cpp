// What a document made from a customer order takes from it besides its
// rows: the order-reference row, the customer's own reference, the agent,
// the exemption VAT code of the order rows; and the split of a text into
// descriptive rows.
#include <QRegularExpression>
#include <QVariant>

#include "documents/core/lert/DMLert.h"
#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/SupportoQuantita.h"

namespace warf {

namespace {

// The text used when the order's document line has no model of its own. NUMERODOC and DATADOC are
// placeholders that ComponiRigaRifOrd fills in, and a line's own model may use the same two.
const QString kRigaRifOrdStandard = QStringLiteral("Rif.to a Ordine Numero NUMERODOC del DATADOC");

QString virgolettato(const QString& testo) { return QLatin1Char('"') + testo + QLatin1Char('"'); }

// The chosen agent, where it came from, and the warning that announces it.
QString avvisoAgente(const TAgenteInfo& nota, const TAgenteInfo& scelto, bool daCliente)
{
    // Four texts come from two questions: whether the note already had a valid agent (Stato 2),
    // and whether the chosen one comes from the customer or from the order.
    const QString inizio = QStringLiteral("Sto assegnando al DDT l'agente ") + virgolettato(scelto.Nome);
    if (nota.Stato != 2) {
        const QString sulDdt = QStringLiteral(" Sul DDT ho trovato un agente con valore ") +
                               QStringLiteral("nullo o non valido");
        if (!daCliente) return inizio + QStringLiteral(" preso dalla testata ordine.") + sulDdt;
        return inizio + QStringLiteral(" preso dall'anagrafica cliente (agente ") +
               QStringLiteral("testata ordine con valore nullo o non valido).") + sulDdt;
    }
    // From here the note had a valid agent that is about to be replaced, so the text names it when
    // the order supplies the new one.
    if (!daCliente)
        return inizio + QStringLiteral(" preso dalla testata ordine diverso dall'agente ") + virgolettato(nota.Nome) +
               QStringLiteral(" precedentemente assegnato");
    return QStringLiteral("In base alle impostazioni avrei dovuto assegnare al DDT l'agente impostato su testata "
                          "ordine. Ho trovato un valore nullo o non valido. Quindi assegno agente ") +
           virgolettato(scelto.Nome) + QStringLiteral(" preso dall'anagrafica cliente");
}

} // namespace

// Tells three cases apart: a null, blank or "0" code gives back the default TAgenteInfo; a code
// without a matching agent gives Stato 1; a matched one gives Stato 2 and the name. `trovato` is
// the code from the LEFT JOIN on AGENTI, null when no agent has it. Code "12" with no agent row
// therefore returns Codice 12, Stato 1 and no name assigned.
TAgenteInfo TDataModuleVelmoElab::leggiAgente(const QVariant& codice, const QVariant& trovato,
                                              const QVariant& nome) const
{
    TAgenteInfo a;
    const QString testo = codice.isNull() ? QString() : codice.toString().trimmed();
    if (testo.isEmpty() || testo == QLatin1String("0")) return a;
    // A code that is not a number becomes 0 here, so Codice alone cannot tell two such agents
    // apart; SettaAgeDdtDaOrdC compares the texts as well.
    a.Codice = testo.toInt();
    a.Stato = trovato.isNull() ? 1 : 2;
    if (a.Stato == 2) a.Nome = nome.toString();
    return a;
}

// Chooses the text first, the line's model or the standard one, then fills the placeholders.
// `riga` comes back empty only by choice of the EscludiRifOrdInDDTFT setting or of the model
// itself.
void TDataModuleVelmoElab::ComponiRigaRifOrd(const QString& idOrdine, QString& riga)
{
    riga.clear();
    if (ValoreTabX(QStringLiteral("EscludiRifOrdInDDTFT"), false) == QLatin1String("1")) return;
    // Set before the look-up, so an order that is not found still yields the standard text, with
    // number and date left blank.
    riga = kRigaRifOrdStandard;
    QString numero, data;
    {
        // A look-up of what is committed, on the attachment's read transaction.
        plat::Database& db = Contesto()->IBDatabase1;
        plat::Query q(&db, &db.readTransaction());
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT O.NDOCUMENTO, O.DATADOCUMENTO, L.RIFINDOCDEST FROM ORDC O "
                                         "JOIN LINEE L ON L.NOME = O.LINEA WHERE O.ID = :ID"),
                          {{QStringLiteral("ID"), quantita::Codice(idOrdine)}});
        q.open();
        if (!q.eof()) {
            numero = q.field(0)->asString();
            // A null date leaves `data` empty: order 45 without a date gives "Rif.to a Ordine
            // Numero 45 del " with nothing after it.
            if (!q.field(1)->isNull()) data = q.field(1)->asDate().toString(QStringLiteral("dd/MM/yyyy"));
            const QString modello = q.field(2)->asString();
            if (!modello.isEmpty()) riga = modello;
        }
        q.close();
    }
    // Done after the model is chosen, so both kinds of text are filled, at every occurrence of a
    // placeholder.
    riga.replace(QStringLiteral("NUMERODOC"), numero);
    riga.replace(QStringLiteral("DATADOC"), data);
}

// Finds the customer's reference inside the order's notes. It is optional: an unknown order, a
// line that does not enable it, a note without the marker or a failed read all leave `rif` empty,
// and no exception reaches the caller. It reads on IBTransaction1, so it also sees that
// transaction's uncommitted changes, unlike ComponiRigaRifOrd.
void TDataModuleVelmoElab::RiportaRifVsOrdine(const QString& idOrdine, QString& rif)
{
    rif.clear();
    try {
        TTabXForm* ctx = Contesto();
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT L.ABILITARIFVSORDINE, O.NOTE FROM ORDC O "
                                         "JOIN LINEE L ON L.NOME = O.LINEA WHERE O.ID = :ID"),
                          {{QStringLiteral("ID"), quantita::Codice(idOrdine)}});
        q.open();
        if (q.eof()) return;
        const QString abilita = q.field(0)->asString();
        const QString note = q.field(1)->asString();
        q.close();
        if (abilita != QLatin1String("1")) return;
        const qsizetype tag = note.indexOf(QStringLiteral("***Rif"));
        if (tag < 0) return;
        // Skips the three asterisks and keeps the word Rif: a note "Urgente ***Rif. 123" followed
        // by a line break and more text gives "Rif. 123".
        QString testo = note.mid(tag + 3);
        // The reference ends with its line, whichever break the note uses.
        const qsizetype fine = testo.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
        if (fine >= 0) testo.truncate(fine);
        rif = testo;
    } catch (...) {
        rif.clear();
    }
}

// Gives the note the order's agent, or the customer's when the order has no valid one. True also
// covers the cases where nothing is written: no valid agent on either side, or the right one
// already set. False means the update raised a DbError, which has been shown to the user; other
// exceptions pass through.
bool TDataModuleVelmoElab::SettaAgeDdtDaOrdC(const QString& idOrdine, const QString& idDDT)
{
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);

    ImpostaIstruzione(q,
                      QStringLiteral("SELECT D.AGENTE, A.CODICE, A.DESCRIZIONE FROM DDT D "
                                     "LEFT JOIN AGENTI A ON A.CODICE = D.AGENTE WHERE D.ID = :ID"),
                      {{QStringLiteral("ID"), quantita::Codice(idDDT)}});
    q.open();
    TAgenteInfo nota;
    QString codiceNota;
    if (!q.eof()) {
        nota = leggiAgente(q.field(0)->value(), q.field(1)->value(), q.field(2)->value());
        // The code as stored in AGENTI is kept beside the parsed one, for the comparison further
        // down.
        codiceNota = q.field(1)->asString();
    }
    q.close();

    // AGENTI is joined twice, as AO for the order's agent and AC for the customer's, so one read
    // brings both candidates. LEFT JOINs keep the order's row when either is missing.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT O.AGENTE, AO.CODICE, AO.DESCRIZIONE, C.AGENTE, AC.CODICE, AC.DESCRIZIONE "
                                     "FROM ORDC O LEFT JOIN AGENTI AO ON AO.CODICE = O.AGENTE "
                                     "LEFT JOIN CLIENTI C ON C.CODICE = O.CODICECLIENTE "
                                     "LEFT JOIN AGENTI AC ON AC.CODICE = C.AGENTE WHERE O.ID = :ID"),
                      {{QStringLiteral("ID"), quantita::Codice(idOrdine)}});
    q.open();
    TAgenteInfo ordine, cliente;
    QString codiceOrdine, codiceCliente;
    if (!q.eof()) {
        ordine = leggiAgente(q.field(0)->value(), q.field(1)->value(), q.field(2)->value());
        cliente = leggiAgente(q.field(3)->value(), q.field(4)->value(), q.field(5)->value());
        codiceOrdine = q.field(1)->asString();
        codiceCliente = q.field(4)->asString();
    }
    q.close();

    // The order wins whenever its agent exists in AGENTI; the customer's is looked at only
    // otherwise.
    const bool daCliente = ordine.Stato != 2;
    if (daCliente && cliente.Stato != 2) {
        plat::messageDlg(QStringLiteral("Attenzione: In base alle impostazioni avrei dovuto assegnare al DDT l'agente "
                                        "impostato su testata ordine o sul cliente collegato. In entrambe i casi ho "
                                        "trovato un valore nullo o non valido. Non verrà pertanto effettuata nessuna "
                                        "valorizzazione integrativa"),
                         plat::MsgType::Warning, plat::mbOK);
        return true;
    }
    const TAgenteInfo& scelto = daCliente ? cliente : ordine;
    // The text code is what gets written, since the parsed number would turn a non-numeric code
    // into 0.
    const QString codice = daCliente ? codiceCliente : codiceOrdine;
    // Codes compared as stored too: codes that are not numbers all read 0.
    if (nota.Stato == 2 && nota.Codice == scelto.Codice && codiceNota == codice) return true;

    // The user is told before the write, so a failure shows a second message after this one.
    plat::messageDlg(avvisoAgente(nota, scelto, daCliente), plat::MsgType::Warning, plat::mbOK);
    try {
        plat::Statement w(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(w, QStringLiteral("UPDATE DDT SET AGENTE = :AGENTE WHERE ID = :ID"),
                          {{QStringLiteral("AGENTE"), codice}, {QStringLiteral("ID"), quantita::Codice(idDDT)}});
        w.execQuery();
        w.close();
        // Commits whatever is pending on IBTransaction1, not just this update, and keeps the
        // transaction open for the caller's next statements.
        ctx->IBTransaction1.commitRetaining();
        return true;
    } catch (const plat::DbError& e) {
        plat::messageDlg(QStringLiteral("Assegnazione agente fallita:") + QLatin1Char('\r') + e.text(),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

// Fills in the configured exemption VAT code on the order's rows that have none. Rows with a code
// keep it, so a second run changes nothing, and rows whose quantity is zero, negative or null are
// left out by the condition. The change is committed at once, along with anything else pending on
// IBTransaction1.
void TDataModuleVelmoElab::EsDocPiuRecente_CheckCodIVA(const QString& idOrdine)
{
    const QString codIva = ValoreTabX(QStringLiteral("CodiceIVAEsenzione"), false);
    // Checked before the database is touched: without a configured code the caller gets an
    // ErroreDocumento and no row is changed.
    if (codIva.isEmpty())
        throw ErroreDocumento(
            QStringLiteral("Codice IVA esenzione non configurato (nella pagina 1 delle inizializzazioni documenti)"));
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement w(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(w,
                      QStringLiteral("UPDATE RIGHEORDC SET CODIVA = :CODIVA WHERE CODICEDOCUMENTO = :ID "
                                     "AND QUANTITAINCIFRE > 0 AND CODIVA IS NULL"),
                      {{QStringLiteral("CODIVA"), codIva}, {QStringLiteral("ID"), quantita::Codice(idOrdine)}});
    w.execQuery();
    w.close();
    ctx->IBTransaction1.commitRetaining();
}

void TDataModuleVelmoElab::DividiTesto(const QString& testo, int larghezza, QStringList& righe)
{
    // The leading :: is needed because the member hides the global function of the same name. The
    // result replaces whatever `righe` held.
    righe = ::DividiTesto(testo, larghezza);
}

} // namespace warf
