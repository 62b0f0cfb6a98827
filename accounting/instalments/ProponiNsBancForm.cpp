/*
 * Fills in our bank on an editing session from the customer or supplier register, after showing
 * the user what would happen. Building the dialog counts the session's rows into Riepilogo, turns
 * the counts into text and from them picks the buttons: OK and Cancel, or Chiudi alone. OK does
 * not work from the counts: it reads the person and bank pairs again and writes them in one write
 * scope. ProponiNsBanca runs the dialog for the window and, after an OK, marks the session changed
 * and reloads its list.
 */
#include "accounting/instalments/ProponiNsBancForm.h"

#include <QFile>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/instalments/DMScadPag.h"
#include "accounting/instalments/EditaScadFrames.h"
#include "accounting/instalments/IntScadForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

QString conta(qint64 n) { return FormattaNumeroFormato(QStringLiteral("###,##0"), double(n)); }

// The session rows without our bank, and their persons with the register.
const char* const kSenzaBanca = "E.CODICESESSIONE = :SESSIONE AND COALESCE(E.CODICENSBANCA, 0) = 0";

} // namespace

// Any tipo other than 1 is taken as 0, customers. Modulo is the address of the caller's pointer
// and is followed again at each use, so it must already lead to a live module here, since the
// caption reads the context.
TProponiNsBancForm::TProponiNsBancForm(QWidget* owner, TDataModuleScadPagF** modulo, qint32 sessione, quint8 tipo)
    : plat::Dialog(owner), Modulo(modulo), Sessione(sessione), Tipo(tipo == 1 ? 1 : 0)
{
    setObjectName(QStringLiteral("ProponiNsBancForm"));
    TTabXForm& ctx = contesto();
    setCaption(QStringLiteral("Proponi Ns. Banca - Utente: ") + ctx.GetNomeUser() + QStringLiteral(" - Ditta: ") + ctx.Ditta);
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/SCADPAG.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    resize(800, 600);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(8, 8, 8, 8);
    MemoRiepilogo = new QPlainTextEdit(this);
    MemoRiepilogo->setObjectName(QStringLiteral("MemoRiepilogo"));
    MemoRiepilogo->setReadOnly(true);
    MemoRiepilogo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l->addWidget(MemoRiepilogo, 1);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonChiudi = new plat::SpeedButton(this);
    ButtonChiudi->setText(QStringLiteral("&Chiudi"));
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonOk, ButtonCancel, ButtonChiudi}) b->addWidget(w);
    l->addLayout(b);
    // Hidden until scriviRiepilogo finds something to assign; before it has run, Chiudi is the one
    // way offered.
    ButtonOk->hide();
    ButtonCancel->hide();
    // Cancel and Chiudi both give mrCancel, which the caller reads as nothing changed. OK gets no
    // automatic result: its handler sets mrOk after the commit, so a failed assignment leaves the
    // dialog open.
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));

    // The reading must come first: scriviRiepilogo runs no query and works from Riepilogo alone.
    plat::runGuarded(
        [this] {
            leggiRiepilogo();
            scriviRiepilogo();
        },
        this);
}

TTabXForm& TProponiNsBancForm::contesto() const { return *(*Modulo)->Contesto(); }

// Counts from the widest set to the narrowest and returns as soon as one leaves nothing further to
// count. The counts not reached stay at zero from the reset, and Proponibile and scriviRiepilogo
// rely on that.
void TProponiNsBancForm::leggiRiepilogo()
{
    Riepilogo = TRiepilogoNsBanca();
    TTabXForm& ctx = contesto();
    plat::Transaction& tr = ctx.IBTransaction1;
    // The context's main transaction is started if needed and not ended here.
    tr.startIfNeeded();
    plat::Statement s(&ctx.IBDatabase1, &tr);
    const ParametriSql par{{QStringLiteral("SESSIONE"), Sessione}};
    const QString persone = Tipo == 1 ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI");
    const QString senza = QLatin1String(kSenzaBanca);
    // Runs one count on the shared statement and closes it, so that the next SQL text can be set
    // on it.
    const auto numero = [&](const QString& sql) {
        ImpostaIstruzione(s, sql, par);
        s.execQuery();
        const qint64 n = s.eof() ? 0 : s.field(0).asInt64();
        s.close();
        return n;
    };
    Riepilogo.Scadenze = numero(QStringLiteral("SELECT COUNT(*) FROM EDITASCA E WHERE E.CODICESESSIONE = :SESSIONE"));
    if (Riepilogo.Scadenze == 0) return;
    Riepilogo.SenzaBanca = numero(QStringLiteral("SELECT COUNT(*) FROM EDITASCA E WHERE ") + senza);
    if (Riepilogo.SenzaBanca == 0) return;
    Riepilogo.Persone = numero(QStringLiteral("SELECT COUNT(DISTINCT E.CODICEPERSONA) FROM EDITASCA E WHERE ") + senza);
    // The first arg call fills %1 and %2 and leaves %3 for the comparison, so one text serves both
    // counts below. The JOIN drops persons that are not in the register: with 5 persons, 3 with a
    // bank and 1 without, the fifth is in neither count. A null NSBANCA counts as 0, no bank.
    const QString registro = QStringLiteral("SELECT COUNT(DISTINCT E.CODICEPERSONA) FROM EDITASCA E JOIN %1 P ON P.CODICE = "
                                            "E.CODICEPERSONA WHERE %2 AND COALESCE(P.NSBANCA, 0) %3 0")
                                 .arg(persone, senza);
    Riepilogo.PersoneConBanca = numero(registro.arg(QStringLiteral("<>")));
    Riepilogo.PersoneSenzaBanca = numero(registro.arg(QStringLiteral("=")));
    // The list below names persons without a bank in the register; with none there is nothing to
    // read.
    if (Riepilogo.PersoneSenzaBanca == 0) return;
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT E.CODICEPERSONA, P.RAGSOC, COUNT(*) FROM EDITASCA E JOIN %1 P ON P.CODICE = "
                                     "E.CODICEPERSONA WHERE %2 AND COALESCE(P.NSBANCA, 0) = 0 "
                                     "GROUP BY E.CODICEPERSONA, P.RAGSOC ORDER BY E.CODICEPERSONA, P.RAGSOC")
                          .arg(persone, senza),
                      par);
    for (s.execQuery(); !s.eof(); s.next())
        Riepilogo.ElencoSenzaBanca.append({s.field(0).asString(), s.field(1).asString(), s.field(2).asInt64()});
    s.close();
}

// Repeats the conditions of leggiRiepilogo's early returns, so a count that was never read is not
// shown as a zero.
void TProponiNsBancForm::scriviRiepilogo()
{
    const bool fornitori = Tipo == 1;
    const QString chi = fornitori ? QStringLiteral("Fornitori") : QStringLiteral("Clienti");
    QStringList righe;
    const TRiepilogoNsBanca& r = Riepilogo;
    righe << QStringLiteral("Scadenze sessione interrogazione: ") + conta(r.Scadenze);
    if (r.Scadenze > 0) righe << QStringLiteral("Scadenze senza Codice Ns. Banca: ") + conta(r.SenzaBanca);
    if (r.Scadenze > 0 && r.SenzaBanca > 0) {
        righe << chi + QStringLiteral(" coinvolti: ") + conta(r.Persone);
        righe << chi + QStringLiteral(" con Codice Ns. Banca: ") + conta(r.PersoneConBanca);
        righe << chi + QStringLiteral(" senza Codice Ns. Banca: ") + conta(r.PersoneSenzaBanca);
        for (const TRiepilogoNsBanca::Persona& p : r.ElencoSenzaBanca)
            righe << QStringLiteral("- ") + p.Codice + QLatin1Char(' ') + p.RagSoc + QStringLiteral(" (") + conta(p.Scadenze) +
                         QStringLiteral(" scad.)");
    }
    righe << QString();
    // With 40 rows, 12 of them without our bank and 5 persons, 3 having a bank in the register,
    // the assignment is proposed. If none of the 5 had one, the summary would end with no
    // proposal.
    const bool proponi = r.Proponibile();
    if (proponi) {
        righe << QStringLiteral("Procedere con l'assegnazione Codice Ns. Banca?")
              << QStringLiteral("(Verranno aggiornate solo le scadenze collegate a ") +
                     (fornitori ? QStringLiteral("fornitori") : QStringLiteral("clienti")) +
                     QStringLiteral(" con Codice Ns Banca valorizzato)");
    } else {
        righe << QStringLiteral("Nessuna assegnazione proposta");
    }
    MemoRiepilogo->setPlainText(righe.join(QLatin1Char('\n')));
    // OK and Cancel appear together and Chiudi in their place otherwise, so the dialog can be left
    // in either case.
    ButtonOk->setVisible(proponi);
    ButtonCancel->setVisible(proponi);
    ButtonChiudi->setVisible(!proponi);
}

// Works on the register as it is now, which may have changed since the summary was shown. If no
// pair is found any more, nothing is written and the dialog still closes with OK.
void TProponiNsBancForm::ButtonOkClick()
{
    TTabXForm& ctx = contesto();
    try {
        // Every write below, or none of them: a failure undoes the persons
        // already assigned before it is told.
        TAmbitoScrittura ambito(ctx.IBDatabase1, ctx.IBTransaction1);
        QList<std::pair<QString, qint64>> coppie;
        {
            // The pairs are read to the end and the statement is gone before the first update, so
            // no cursor is open on EDITASCA while its rows change.
            plat::Statement s(&ctx.IBDatabase1, &ctx.IBTransaction1);
            ImpostaIstruzione(s,
                              QStringLiteral("SELECT E.CODICEPERSONA, P.NSBANCA FROM EDITASCA E JOIN %1 P ON P.CODICE = "
                                             "E.CODICEPERSONA WHERE %2 AND COALESCE(P.NSBANCA, 0) <> 0 "
                                             "GROUP BY E.CODICEPERSONA, P.NSBANCA ORDER BY E.CODICEPERSONA")
                                  .arg(Tipo == 1 ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI"),
                                       QLatin1String(kSenzaBanca)),
                              {{QStringLiteral("SESSIONE"), Sessione}});
            for (s.execQuery(); !s.eof(); s.next()) coppie.append({s.field(0).asString(), s.field(1).asInt64()});
            s.close();
        }
        for (const auto& [persona, banca] : coppie)
            ambito.Esegui(QStringLiteral("UPDATE EDITASCA SET CODICENSBANCA = :BANCA WHERE CODICESESSIONE = :SESSIONE AND "
                                         "CODICEPERSONA = :PERSONA"),
                          {{QStringLiteral("BANCA"), banca},
                           {QStringLiteral("SESSIONE"), Sessione},
                           {QStringLiteral("PERSONA"), persona}});
        // Must come before mrOk, because the caller reloads the list on that result.
        ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        Errore(QStringLiteral("Assegnazione fallita:\r") + e.testo());
        return;
    } catch (const plat::DbError& e) {
        Errore(QStringLiteral("Assegnazione fallita:\r") + e.text());
        return;
    }
    setModalResult(plat::mrOk);
}

// Does nothing without an open session or in historic mode.
void ProponiNsBanca(TIntScadForm& f)
{
    if (!f.SessioneAperta() || f.ModoStorico) return;
    plat::Query& q = f.EditaScad_Query;
    const bool righe = q.active() && !q.isEmpty();
    // The current key and row number are taken before the dialog, while the list still stands on
    // the user's row; the reload uses them to find the place again. An empty or closed list gives
    // an invalid key and row 0.
    const QVariant chiave = righe ? q.fieldByName(QStringLiteral("CODICEINTERNO")).value() : QVariant();
    const int riga = righe ? q.recNo() : 0;
    TProponiNsBancForm dialogo(&f, &f.ModuloScadenze, f.CodiceSessioneEdit.toInt(), quint8(f.TipoScadenze));
    if (dialogo.showModal() != plat::mrOk) return;
    // Set before the reload, so the session counts as changed even if reopening the list fails.
    f.SessioneModificata = true;
    RiapriListaAggiornata(q, QStringLiteral("CODICEINTERNO"), chiave, riga);
    // The edit view may not exist in the window. Where it does, its totals and the row it shows
    // are refreshed after the list has been reloaded.
    if (auto* vista = f.findChild<TEditaScadEdit1Frame*>()) {
        vista->SettaTotScadenze();
        vista->MostraRiga();
    }
}

} // namespace warf
