/*
 * Carries out the commands of the article register: recalculation, jumps to other articles,
 * changes of status, description and location, images, secondary windows and the QR code.
 * CollegaComandiArticolo ties the buttons and menu entries to functions that take the form, and
 * runs them through guarded, so that a standard exception ends as a message. Commands read the
 * article from the current row of QueryMag or from the edits of the detail frame. The updates made
 * here go through scrivi, which commits or rolls back and reports a failure itself; the list is
 * then reopened to show the stored values. Windows of other modules are opened with a request
 * filled by richiestaArticolo.
 */
#include "articles/commands/ComandiArticolo.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QMenu>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include "articles/commands/DuplicaArticolo.h"
#include "articles/commands/InventarioArticolo.h"
#include "articles/commands/UbicazioniArticolo.h"
#include "articles/data/ImmagineArticolo.h"
#include "articles/detail/FrameMagEdit1.h"
#include "articles/dialogs/ArtImmagForm.h"
#include "articles/register/MagForm.h"
#include "articles/register/RicercheMag.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/qr/QrCode.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void informa(const QString& t) { plat::messageDlg(t, plat::MsgType::Information, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }
// Closing the question without an answer counts as a no, since just mrYes is accepted.
bool conferma(const QString& t) { return plat::messageDlg(t, plat::MsgType::Confirmation, plat::mbYesNo) == plat::mrYes; }

QString campo(TMagForm& f, const char* nome) { return f.QueryMag.fieldByName(QString::fromLatin1(nome)).asString(); }
qint64 idCorrente(TMagForm& f) { return f.QueryMag.fieldByName(QStringLiteral("ID")).asInt64(); }

// A statement on the company archive's main transaction that ends with a
// retaining commit; a failure is rolled back, its text saved to
// "Errore.sql" and `messaggio` shown. False on failure.
bool scrivi(TMagForm& f, const QString& sql, const ParametriSql& par, const QString& messaggio)
{
    // The main transaction is shared and may already be running, hence startIfNeeded. The commit
    // and the rollback cover whatever is pending on it, not just this statement. The retaining
    // forms keep the transaction context, so cursors open on it are not closed by a save.
    TTabXForm* ctx = f.Contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    try {
        tr.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(st, sql, par);
        st.execute();
        tr.commitRetaining();
        return true;
    } catch (const std::exception&) {
        // Each recovery step has its own try: a rollback that fails must not stop the statement
        // from being saved, and neither may keep the message from the user.
        try { if (tr.inTransaction()) tr.rollbackRetaining(); } catch (const std::exception&) {}
        try { SalvaErroreSql(sql, par); } catch (const std::exception&) {}
        errore(messaggio);
        return false;
    }
}

// The extension condition of a code and extension pair: equal, or NULL
// when the extension is empty.
QString condEstensione(const QString& colonna, const QString& est, ParametriSql& par, const QString& nome)
{
    // In SQL a comparison with NULL is not true, so an empty extension needs IS NULL and adds no
    // parameter. With "S" the result is (ESTENSIONE=:ESTENSIONE) and par grows by one entry.
    // Column and parameter name go into the SQL text as they are and must be constants; the value
    // itself travels as a parameter.
    if (est.isEmpty()) return QStringLiteral("(%1 IS NULL)").arg(colonna);
    par.emplace_back(nome, est);
    return QStringLiteral("(%1=:%2)").arg(colonna, nome);
}

// Commands that change data ask this themselves and do not rely on their control being disabled.
// ModificaDescrizione and ModificaUbicazione go by Modalita102 instead.
bool soloLettura(TMagForm& f) { return f.SoloConsultazione || f.FrameMagEdit1_1->EditazioneDisabilitata; }

void guarded(const std::function<void()>& fn)
{
    // The inner try turns a standard exception into a message with its text; whatever else is
    // thrown goes on to runGuarded. The function runs before guarded returns, so callers may
    // capture their locals by reference.
    plat::runGuarded([&] {
        try {
            fn();
        } catch (const std::exception& e) {
            errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
        }
    });
}

} // namespace

// ---------------------------------------------------------------- dialogs

TDescrizioneMagForm::TDescrizioneMagForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("DescrizioneMagForm"));
    setCaption(QStringLiteral("Modifica descrizione"));
    // Just the title bar is asked for, without a close button, so the user leaves through the two
    // buttons or the keyboard.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    ButtonDescrizione = new QPushButton(QStringLiteral("Descrizione"), this);
    EditDescrizione1 = new QLineEdit(this);
    EditDescrizione2 = new QLineEdit(this);
    EditDescrizione1->setObjectName(QStringLiteral("EditDescrizione1"));
    EditDescrizione2->setObjectName(QStringLiteral("EditDescrizione2"));
    QFont grassetto = font();
    grassetto.setBold(true);
    for (QLineEdit* e : {EditDescrizione1, EditDescrizione2}) {
        e->setMaxLength(50);
        e->setFont(grassetto);
        // Room for 50 characters, taken as half the width of as many M, the widest common letter.
        // The bold font is set first, because the measure depends on it.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(50, QLatin1Char('M'))) / 2);
    }
    g->addWidget(ButtonDescrizione, 0, 0);
    g->addWidget(EditDescrizione1, 0, 1);
    g->addWidget(EditDescrizione2, 1, 1);
    l->addLayout(g);
    l->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    setButtonModalResult(ButtonOk, plat::mrOk);
    connect(ButtonDescrizione, &QPushButton::clicked, EditDescrizione1, [this] { EditDescrizione1->setFocus(); });
    // The dialog opens ready for typing: Enter then confirms the texts.
    EditDescrizione1->setFocus();
}

// ---------------------------------------------------------------- wiring

void CollegaComandiArticolo(TMagForm* f)
{
    TFrameMagEdit1* fr = f->FrameMagEdit1_1;
    // The form is the context of the connection, so the link ends when the form is destroyed and
    // the captured pointer is not used after that. cmd is captured by value because su returns
    // long before the click.
    auto su = [f](QPushButton* b, void (*cmd)(TMagForm&)) {
        QObject::connect(b, &QPushButton::clicked, f, [f, cmd] { guarded([&] { cmd(*f); }); });
    };
    su(fr->ButtonElaboraArt, &ElaboraArticolo);
    su(fr->ButtonCodArt1, &CercaSuColonnaCodice);
    su(fr->ButtonDescrizione, &ModificaDescrizione);
    su(fr->ButtonUbicazione, &ModificaUbicazione);
    su(fr->ButtonNote, &ApriNote);
    su(fr->ButtonVykPhoto, &ApriFotoArticolo);
    QObject::connect(fr->ButtonVaiPrecedente, &QPushButton::clicked, f, [f] { guarded([&] { VaiAArticoloCollegato(*f, false); }); });
    QObject::connect(fr->ButtonVaiSostituente, &QPushButton::clicked, f, [f] { guarded([&] { VaiAArticoloCollegato(*f, true); }); });
    QObject::connect(fr->PopupMenuMagEdit1, &QMenu::aboutToShow, f, [f] { guarded([&] { PreparaMenuVaiA(*f); }); });
    for (int i = 0; i < 10; ++i)
        QObject::connect(fr->Vaia1_[size_t(i)], &QAction::triggered, f, [f, i] { guarded([&] { VaiAArticoloRecente(*f, i); }); });
    // The entries are recognised by the text they show. Changing a caption in the menu without
    // changing it here leaves the entry without a command, and no error tells of it;
    // DisabilitaComandiArticolo compares some of the same texts.
    for (QAction* a : fr->PopupMenuMagEdit1->actions()) {
        const QString t = a->text();
        void (*cmd)(TMagForm&) = nullptr;
        if (t == QStringLiteral("Rendi non attivo")) cmd = &RendiNonAttivo;
        else if (t == QStringLiteral("Quantità disponibile in magazzino alternativo")) cmd = &QuantitaDittaAlternativa;
        else if (t == QStringLiteral("Immagini")) cmd = &Immagini;
        else if (t == QStringLiteral("Mostra ubicazioni articolo")) cmd = &MostraUbicazioniArticolo;
        else if (t == QStringLiteral("Cerca seriali")) cmd = &CercaSeriali;
        else if (t == QStringLiteral("Listini netti in evidenza")) cmd = &ListiniNettiInEvidenza;
        else if (t == QStringLiteral("Wizard creazione prodotto finito con distinta")) cmd = &WizardProdottoFinito;
        else if (t == QStringLiteral("Gestione equivalenze")) cmd = &GestioneEquivalenze;
        else if (t == QStringLiteral("Duplica")) cmd = [](TMagForm& m) {
            // The read-only check is made here, before the duplication is called. The lambda
            // captures nothing, which is what lets it be stored as a plain function pointer.
            if (!soloLettura(m)) FrameMagEdit1_1Duplica1Click(m);
        };
        if (cmd) QObject::connect(a, &QAction::triggered, f, [f, cmd] { guarded([&] { cmd(*f); }); });
    }
    QObject::connect(fr->ButtonCopyQR, &QPushButton::clicked, fr, [fr] { guarded([&] { CopiaQRCode(*fr); }); });
    // The QR code follows every change of article: drawn once the code and
    // the extension of the new row are both shown (a change of row changes
    // the two edits one after the other).
    auto* timerQR = new QTimer(fr);
    // CopiaQRCode finds the timer by this name, so the two must stay equal.
    timerQR->setObjectName(QStringLiteral("TimerQRCode"));
    timerQR->setSingleShot(true);
    // With an interval of zero the timer fires when control is back in the event loop. The second
    // edit restarts it before that, so a change of code and extension leads to one drawing.
    timerQR->setInterval(0);
    QObject::connect(timerQR, &QTimer::timeout, fr, [fr] { guarded([&] { LoadQRCode(*fr); }); });
    QObject::connect(fr->EditCodice1, &QLineEdit::textChanged, timerQR, qOverload<>(&QTimer::start));
    QObject::connect(fr->EditEstensione1, &QLineEdit::textChanged, timerQR, qOverload<>(&QTimer::start));
    // Text already in the edits has sent its signal before the connections existed, so the first
    // code is drawn directly.
    LoadQRCode(*fr);
    ImpostaUltimiInventarioVendita(f);
}

void DisabilitaComandiArticolo(TMagForm* f)
{
    TFrameMagEdit1* fr = f->FrameMagEdit1_1;
    fr->ButtonElaboraArt->setEnabled(false);
    // These two buttons are held behind TFrameDifferito, so the disabling is handed over as a
    // function to run on the button instead of being done here.
    for (TFrameDifferito<QPushButton>* b : {&fr->ButtonUltimoInventario, &fr->ButtonUltimaVendita})
        b->addPrepare([](QPushButton& p) { p.setEnabled(false); });
    for (QAction* a : fr->PopupMenuMagEdit1->actions())
        if (a->text() == QStringLiteral("Rendi non attivo") || a->text() == QStringLiteral("Duplica")
            || a->text() == QStringLiteral("Immagini") || a->text() == QStringLiteral("Wizard creazione prodotto finito con distinta"))
            a->setEnabled(false);
}

// ---------------------------------------------------------------- "Elabora Art."

void ElaboraArticolo(TMagForm& f)
{
    if (soloLettura(f) || f.ListaVuota()) return;
    TDataModuleWarf* dm = f.DM();
    TTabXForm* ctx = f.Contesto();
    // Code and extension are copied before the list is refreshed below. The later recalculations
    // and the messages then stay with the article the command was started on.
    const QString codice = campo(f, "CODICE");
    const QString est = campo(f, "ESTENSIONE");
    const QString nome = codice + QLatin1Char(' ') + est;
    // Each step reports its own failure; the next still runs.
    auto passo = [](const std::function<bool()>& fn) {
        // An exception counts as a plain false, so the caller has one way to see a failure and can
        // go on with the next step.
        try {
            return fn();
        } catch (const std::exception&) {
            return false;
        }
    };
    if (!passo([&] { return dm->SincStoricoVendita(codice, est, campo(f, "PREZZOVENDITA"), ctx->ValoreTabX(QStringLiteral("IDListStoPrVen"), false), true); }))
        errore(QStringLiteral("Errore interno durante la sincronizzazione prezzi tra anagrafica magazzino e listino prezzi vendita per l'articolo ") + nome);
    if (!passo([&] { return dm->SincStoricoPubbl(codice, est, campo(f, "PREZZOLISTINOFORNITORE"), ctx->ValoreTabX(QStringLiteral("IDListStoPrPubl"), false), true); }))
        errore(QStringLiteral("Errore interno durante la sincronizzazione prezzi tra anagrafica magazzino e listino prezzi pubblico per l'articolo ") + nome);
    f.AggiornaClick();

    // The sale price from the list price and the base band's discounts.
    TFrameMagEdit1* fr = f.FrameMagEdit1_1;
    // The price is worked out when the parameter is on, a base band is named and the first
    // discount is filled in. The edits are read after the refresh, so they show what the two
    // synchronisations have stored.
    if (ctx->ValoreTabX(QStringLiteral("AbilitaScoBasePrVendita"), false) == QStringLiteral("1")
        && !ctx->ValoreTabX(QStringLiteral("IDFasciaScoBase"), false).isEmpty()
        && !fr->EditScontoV[0]->text().trimmed().isEmpty()) {
        // The discounts are applied one after the other, not summed: 100 with 10 and 5 gives 90
        // and then 85.5. A discount that cannot be read as a number, or is not positive, leaves
        // the price as it is. A list price of zero or less gives zero.
        double prezzo = TestoInNumero(fr->EditPrezzoListinoFornitore->text());
        const double netto = TestoInNumero(fr->EditNettoPiuOneri->text());
        for (QLineEdit* e : fr->EditScontoV) {
            double sconto = 0;
            if (!plat::strToFloat(e->text(), sconto)) sconto = 0;
            if (prezzo <= 0) prezzo = 0;
            else if (sconto > 0) prezzo = prezzo * (100 - sconto) / 100;
        }
        // The markup over the net cost in percent: a price of 85.5 on a net of 50 gives 171 - 100
        // = 71. A net of zero or less gives a markup of 0 and avoids the division.
        const double ricarico = netto > 0 ? prezzo * 100 / netto - 100 : 0;
        ParametriSql par{{QStringLiteral("RICARICO"), ricarico}, {QStringLiteral("PREZZO"), prezzo},
                         {QStringLiteral("CODICE"), fr->EditCodice1->text()}};
        // condEstensione may add a parameter to par, so the text is built in a statement of its
        // own before scrivi receives both.
        const QString sql = QStringLiteral("UPDATE ANAMAG SET PERCRICARICOVENDITA=:RICARICO, PREZZOVENDITA=:PREZZO "
                                           "WHERE CODICE=:CODICE AND ")
                            + condEstensione(QStringLiteral("ESTENSIONE"), fr->EditEstensione1->text(), par, QStringLiteral("ESTENSIONE"));
        scrivi(f, sql, par, QStringLiteral("Errore interno durante il ricalcolo del prezzo vendita per l'articolo ") + nome);
    }

    // The progressives of the current warehouse and opening, then the
    // stock by location when locations are managed.
    QString messaggio;
    // messaggio is filled by the recalculation when it has a reason to give. On failure that
    // reason is shown before the general message, and the stock by location is left alone.
    const bool ricalcolato = passo([&] {
        return dm->RicalcoloProgMag(dm->MagazzinoCorrente, dm->IDAperturaCorrente, QString(),
                                    QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), codice, est, messaggio);
    });
    if (ricalcolato) {
        // Both an empty parameter and "0" mean that locations are not managed.
        const QString ubic = ctx->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false);
        if (!ubic.isEmpty() && ubic != QStringLiteral("0")
            && !passo([&] { return dm->CalcoloGiacenze(dm->MagazzinoCorrente, codice, est); }))
            errore(QStringLiteral("Elaborazione fallita nel ricalcolo ubicazioni"));
    } else {
        if (!messaggio.isEmpty()) errore(messaggio);
        errore(QStringLiteral("Ricalcolo progressivi articolo fallito"));
    }
    // The second refresh brings the recalculated quantities to the screen, also when one of the
    // steps has failed.
    f.AggiornaClick();
}

// ---------------------------------------------------------------- jumps

void VaiAArticoloCollegato(TMagForm& f, bool sostituente)
{
    if (f.ListaVuota()) {
        informa(QStringLiteral("Premere Nuovo per inserire un nuovo record"));
        return;
    }
    const QString codice = campo(f, sostituente ? "CODICESOSTITUENTE" : "CODICEPRECEDENTE");
    const QString est = campo(f, sostituente ? "ESTCODICESOSTITUENTE" : "ESTCODICEPRECEDENTE");
    // An article without a linked code is an ordinary case and ends the command without a message.
    if (codice.isEmpty()) return;
    const QString quale = sostituente ? QStringLiteral("sostituente") : QStringLiteral("precedente");
    TTabXForm* ctx = f.Contesto();
    ParametriSql par{{QStringLiteral("CODICE"), codice}};
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ctx->IBTransaction1.startIfNeeded();
    ImpostaIstruzione(q, QStringLiteral("SELECT ID FROM ANAMAG WHERE (CODICE=:CODICE) AND ")
                             + condEstensione(QStringLiteral("ESTENSIONE"), est, par, QStringLiteral("ESTENSIONE")),
                      par);
    q.open();
    if (q.eof()) {
        avviso(QStringLiteral("L'articolo %1 non è presente in anagrafica").arg(quale));
        return;
    }
    // The ID is copied out before the query is closed, because the field belongs to the open row.
    // The question comes after the lookup, so the user is not asked to leave for an article that
    // does not exist.
    const QString id = q.field(0)->asString();
    q.close();
    if (!conferma(QStringLiteral("Abbandonare l'articolo corrente per posizionarsi sull'articolo %1?").arg(quale))) return;
    // The linked article alone: the selection by its ID.
    f.FrameMagRicerche1->AnnullaCriteriDiRicerca();
    // Order matters: old criteria, active selection and grid search go first, or they could still
    // hide the article. EditID is filled after the criteria are cleared, and AttivaSelezioneClick
    // then applies it.
    f.SettaSelezioneAttiva(false);
    f.Griglia->AnnullaRicerca();
    f.FrameMagRicerche1->EditID->setText(id);
    f.AttivaSelezioneClick();
}

void PreparaMenuVaiA(TMagForm& f)
{
    TFrameMagEdit1* fr = f.FrameMagEdit1_1;
    // Runs at each opening of the menu, so the entries follow the list of recent articles. Recent
    // articles beyond the number of entries are not shown; entries left over are hidden and carry
    // 0, which VaiAArticoloRecente ignores.
    const auto& recenti = f.ArticoliRecenti;
    fr->Vaia1->menuAction()->setVisible(!recenti.empty());
    for (size_t n = 0; n < fr->Vaia1_.size(); ++n) {
        QAction* a = fr->Vaia1_[n];
        if (n < recenti.size()) {
            // The trim removes the blank left behind when the extension is empty.
            a->setText((recenti[n].Codice + QLatin1Char(' ') + recenti[n].Estensione).trimmed());
            a->setData(recenti[n].ID);
            a->setVisible(true);
        } else {
            a->setData(0);
            a->setVisible(false);
        }
    }
}

void VaiAArticoloRecente(TMagForm& f, int indice)
{
    if (indice < 0 || indice >= int(f.FrameMagEdit1_1->Vaia1_.size())) return;
    // The ID comes from the menu entry and not from ArticoliRecenti, so the jump goes to the
    // article the user saw even if the list has changed since.
    const qint64 id = f.FrameMagEdit1_1->Vaia1_[size_t(indice)]->data().toLongLong();
    if (id > 0) f.PosizionaSuChiave(id);
}

void CercaSuColonnaCodice(TMagForm& f)
{
    TZynGrid* g = f.Griglia;
    if (!g || !g->Modello()) return;
    // The column is looked up by field name, and a grid without it ends the command. The search
    // works on the current cell, so that is moved to CODICE first, on the current row or on row 0
    // when there is none.
    const int col = g->Modello()->columnOfField(QStringLiteral("CODICE"));
    if (col < 0) return;
    const int riga = g->currentIndex().isValid() ? g->currentIndex().row() : 0;
    g->setCurrentIndex(g->Modello()->index(riga, col));
    g->RicercaSuCampoCorrente();
}

// ---------------------------------------------------------------- status, description, location

void RendiNonAttivo(TMagForm& f)
{
    if (soloLettura(f)) return;
    if (f.ListaVuota()) {
        avviso(QStringLiteral("Selezionare un articolo"));
        return;
    }
    if (campo(f, "STATUS") == QStringLiteral("1")) {
        avviso(QStringLiteral("Attenzione: l'articolo corrente è già non attivo"));
        return;
    }
    const QString codice = campo(f, "CODICE");
    const QString est = campo(f, "ESTENSIONE");
    // Taken before the update, because RiapriLista needs it to come back to the same row.
    const qint64 id = idCorrente(f);
    TTabXForm* ctx = f.Contesto();
    int attivi = 0;
    {
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ctx->IBTransaction1.startIfNeeded();
        // A NULL status counts as active, the same as any value other than 1. The count covers the
        // extensions of the code, and the braces close the query before the questions are asked.
        ImpostaIstruzione(q, QStringLiteral("SELECT COUNT(*) AS TOT FROM ANAMAG WHERE (CODICE=:CODICE) AND (COALESCE(STATUS,'0')<>'1')"),
                          {{QStringLiteral("CODICE"), codice}});
        q.open();
        attivi = q.eof() ? 0 : int(q.field(0)->asInt64());
    }
    bool tutte = false;
    // With one active row or none a single question is enough. With three, the user is first asked
    // about all 3 sizes; a no leads to a second question about the current size, and a second no
    // changes nothing.
    if (attivi <= 1) {
        if (!conferma(QStringLiteral("Rendo non attivo l'articolo corrente?"))) return;
    } else if (conferma(QStringLiteral("Rendere non attivo l'articolo in tutte le sue %1 taglie?").arg(attivi))) {
        tutte = true;
    } else if (!conferma(QStringLiteral("Rendo non attivo l'articolo solo nella taglia %1?").arg(est))) {
        return;
    }
    ParametriSql par{{QStringLiteral("CODICE"), codice}};
    QString sql = QStringLiteral("UPDATE ANAMAG SET STATUS='1' WHERE (CODICE=:CODICE)");
    // Without this condition the update reaches the rows of the code in whatever extension, which
    // is the choice for all sizes.
    if (!tutte) sql += QStringLiteral(" AND ") + condEstensione(QStringLiteral("ESTENSIONE"), est, par, QStringLiteral("ESTENSIONE"));
    if (!scrivi(f, sql, par, QStringLiteral("Errore interno durante il settaggio dello status"))) return;
    f.RiapriLista(id);
    informa(QStringLiteral("Modifica status effettuata"));
}

void ModificaDescrizione(TMagForm& f)
{
    if (!f.FrameMagEdit1_1->Modalita102 || f.ListaVuota()) return;
    const qint64 id = idCorrente(f);
    TDescrizioneMagForm d(&f);
    d.EditDescrizione1->setText(campo(f, "DESCRIZIONE1"));
    d.EditDescrizione2->setText(campo(f, "DESCRIZIONE2"));
    if (!d.exec()) return;
    // Both texts pass through ApiceAcuto, and one that ends up empty is stored as NULL and not as
    // an empty string.
    const QString d1 = ApiceAcuto(d.EditDescrizione1->text());
    const QString d2 = ApiceAcuto(d.EditDescrizione2->text());
    const ParametriSql par{{QStringLiteral("D1"), d1.isEmpty() ? QVariant() : QVariant(d1)},
                           {QStringLiteral("D2"), d2.isEmpty() ? QVariant() : QVariant(d2)},
                           {QStringLiteral("ID"), id}};
    if (!scrivi(f, QStringLiteral("UPDATE ANAMAG SET DESCRIZIONE1=:D1, DESCRIZIONE2=:D2 WHERE ID=:ID"), par,
                QStringLiteral("Errore interno durante il salvataggio delle modifiche")))
        return;
    f.RiapriLista(id);
}

void ModificaUbicazione(TMagForm& f)
{
    if (!f.FrameMagEdit1_1->Modalita102 || f.ListaVuota()) return;
    const qint64 id = idCorrente(f);
    TUbicazioneMagForm d(&f, f.DM());
    d.EditUbicazione->setText(campo(f, "UBICAZIONE"));
    if (!d.exec()) return;
    TDataModuleWarf* dm = f.DM();
    TTabXForm* ctx = f.Contesto();
    const QString codice = campo(f, "CODICE");
    const QString est = campo(f, "ESTENSIONE");
    const QString ubic = ApiceAcuto(d.EditUbicazione->text());
    // An existing stock row keeps its ID (the save of the article does the
    // same): only a missing row takes a new one from the generator.
    ParametriSql chiave{{QStringLiteral("MAGAZZINO"), dm->MagazzinoCorrente},
                        {QStringLiteral("IDAPERTURA"), dm->IDAperturaCorrente},
                        {QStringLiteral("CODICE"), codice}};
    // This also adds the extension to chiave when there is one, so it has to run before chiave is
    // given to the query.
    const QString condEst = condEstensione(QStringLiteral("ESTENSIONE"), est, chiave, QStringLiteral("ESTENSIONE"));
    // Stays invalid when no row is found, and that alone decides between update and insert.
    QVariant idProg;
    {
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ctx->IBTransaction1.startIfNeeded();
        ImpostaIstruzione(q, QStringLiteral("SELECT ID FROM PROGMAG WHERE MAGAZZINO=:MAGAZZINO AND IDAPERTURA=:IDAPERTURA "
                                            "AND CODICE=:CODICE AND ") + condEst, chiave);
        q.open();
        if (!q.eof()) idProg = q.field(0)->asInt64();
    }
    ParametriSql par = chiave;
    par.emplace_back(QStringLiteral("UBICAZIONE"), ubic.isEmpty() ? QVariant() : QVariant(ubic));
    QString sql;
    if (idProg.isValid()) {
        sql = QStringLiteral("UPDATE PROGMAG SET UBICAZIONE=:UBICAZIONE WHERE ID=:ID");
        // The new list is built in full before it replaces par, so par.back() still reads the
        // location added just above. The update goes by ID and must not carry the other key
        // parameters.
        par = {{QStringLiteral("UBICAZIONE"), par.back().second}, {QStringLiteral("ID"), idProg}};
    } else {
        // An empty extension is stored as NULL, because the IS NULL condition used for the search
        // would not find an empty string.
        par = {{QStringLiteral("MAGAZZINO"), dm->MagazzinoCorrente}, {QStringLiteral("IDAPERTURA"), dm->IDAperturaCorrente},
               {QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), est.isEmpty() ? QVariant() : QVariant(est)},
               {QStringLiteral("UBICAZIONE"), ubic.isEmpty() ? QVariant() : QVariant(ubic)}};
        sql = QStringLiteral("INSERT INTO PROGMAG (ID,MAGAZZINO,IDAPERTURA,CODICE,ESTENSIONE,UBICAZIONE) "
                             "VALUES (GEN_ID(IDPROGMAGCOUNTER,1),:MAGAZZINO,:IDAPERTURA,:CODICE,:ESTENSIONE,:UBICAZIONE)");
    }
    if (!scrivi(f, sql, par, QStringLiteral("Errore interno durante il salvataggio delle modifiche"))) return;
    f.RiapriLista(id);
}

// ---------------------------------------------------------------- alternative company

void QuantitaDittaAlternativa(TMagForm& f)
{
    TTabXForm* ctx = f.Contesto();
    TDataModuleWarf* dm = f.DM();
    // The second company has a connection of its own, IBDatabase3. Both the connection and its
    // warehouse must be configured before anything is read.
    if (!ctx->IBDatabase3.connected()) {
        avviso(QStringLiteral("Attenzione: la ditta alternativa non è stata configurata"));
        return;
    }
    const QString magazzino = ctx->ValoreTabX(QStringLiteral("MagazzinoDittaAlternativa"), false);
    if (magazzino.isEmpty()) {
        avviso(QStringLiteral("Attenzione: la ditta alternativa non è stata configurata completamente. Manca il magazzino"));
        return;
    }
    TFrameMagEdit1* fr = f.FrameMagEdit1_1;
    const QString codice = fr->EditCodice1->text();
    const QString est = fr->EditEstensione1->text();
    plat::Transaction tr;
    tr.setDatabase(&ctx->IBDatabase3);
    // Read committed with record versions: the query sees the last committed data and does not
    // wait for rows that others are changing.
    tr.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version")};
    tr.start();
    const QString fine = QStringLiteral("\r\n");
    QString testo;
    try {
        ParametriSql par{{QStringLiteral("CODICE"), codice}};
        // The condition is built once and serves both ANAMAG and PROGMAG. par holds the matching
        // parameters and is copied for the second query, which adds warehouse and opening to them.
        const QString condEst = condEstensione(QStringLiteral("ESTENSIONE"), est, par, QStringLiteral("ESTENSIONE"));
        plat::Query q(&ctx->IBDatabase3, &tr);
        ImpostaIstruzione(q, QStringLiteral("SELECT DESCRIZIONE1,DESCRIZIONE2 FROM ANAMAG WHERE (CODICE=:CODICE) AND ") + condEst, par);
        q.open();
        if (q.eof()) {
            testo = QStringLiteral("Articolo non trovato nella ditta alternativa");
        } else {
            testo = QStringLiteral("Articolo in ") + ctx->ValoreTabX(QStringLiteral("NomeDittaAlternativa"), false) + fine + fine
                    + codice + QLatin1Char(' ') + est + fine;
            QString descr = q.fieldByName(QStringLiteral("DESCRIZIONE1")).asString() + QLatin1Char(' ')
                            + q.fieldByName(QStringLiteral("DESCRIZIONE2")).asString();
            while (descr.startsWith(QLatin1Char(' '))) descr.remove(0, 1);
            testo += descr + fine + fine;
            q.close();
            ImpostaIstruzione(q, QStringLiteral("SELECT MAX(IDAPERTURA) AS MAX_APERTURA FROM APERTUREMAG WHERE MAGAZZINO=:MAGAZZINO"),
                              {{QStringLiteral("MAGAZZINO"), magazzino}});
            q.open();
            // MAX over no rows still returns one row, holding NULL, so the test for eof is not
            // enough. The opening then becomes 0.
            const QString apertura = q.eof() || q.field(0)->isNull() ? QStringLiteral("0") : q.field(0)->asString();
            q.close();
            ParametriSql parP = par;
            parP.emplace_back(QStringLiteral("MAGAZZINO"), magazzino);
            parP.emplace_back(QStringLiteral("IDAPERTURA"), apertura);
            ImpostaIstruzione(q, QStringLiteral("SELECT QUANTITAPRESENTE,ORDINICLI,ORDINIFOR,QPRECARICATA,QPRESCARICATA,QUANTITADIFETT "
                                                "FROM PROGMAG WHERE (CODICE=:CODICE) AND ") + condEst
                                     + QStringLiteral(" AND MAGAZZINO=:MAGAZZINO AND IDAPERTURA=:IDAPERTURA"),
                              parP);
            q.open();
            if (q.eof()) {
                testo += QStringLiteral("Nessun progressivo trovato");
            } else {
                auto v = [&](const char* c) { return q.fieldByName(QString::fromLatin1(c)).asFloat(); };
                auto s = [&](const char* c) { return q.fieldByName(QString::fromLatin1(c)).asString(); };
                // The usable quantity starts from the stock present and follows the switches of
                // the module. With 10 present, 4 in QPRECARICATA and 3 in ORDINICLI,
                // SommaPrecarichi and SottraiOrdC on and the others off, it is 10 + 4 - 3 = 11.
                double utile = v("QUANTITAPRESENTE");
                if (dm->SommaPrecarichi) utile += v("QPRECARICATA");
                if (dm->SottraiPrescarichi) utile -= v("QPRESCARICATA");
                if (dm->SommaOrdF) utile += v("ORDINIFOR");
                if (dm->SottraiOrdC) utile -= v("ORDINICLI");
                if (dm->SottraiDifettosi) utile -= v("QUANTITADIFETT");
                testo += QStringLiteral("Q.tà Presente: ") + s("QUANTITAPRESENTE") + fine
                         + QStringLiteral("Q.tà Ordini Cli.: ") + s("ORDINICLI") + fine
                         + QStringLiteral("Q.tà Ordini For.: ") + s("ORDINIFOR") + fine
                         + QStringLiteral("Q.tà Difettosa: ") + s("QUANTITADIFETT") + fine
                         + QStringLiteral("Q.tà Utile: ") + plat::floatToStr(utile);
            }
        }
        tr.commit();
    } catch (...) {
        // The transaction is local, so it is closed here before the exception goes on to guarded,
        // which shows it. A failure of the rollback must not take the place of the first error.
        try { if (tr.inTransaction()) tr.rollback(); } catch (const std::exception&) {}
        throw;
    }
    // Shown after the commit, so that no transaction stays open while the message waits for the
    // user.
    informa(testo);
}

void MostraUbicazioniArticolo(TMagForm& f)
{
    if (f.ListaVuota()) {
        avviso(QStringLiteral("Nessun articolo selezionato"));
        return;
    }
    TListaUbicazioniForm w(f.FrameMagEdit1_1, f.DM(), campo(f, "CODICE"), campo(f, "ESTENSIONE"));
    w.showModal();
}

// ---------------------------------------------------------------- images and viewers

void Immagini(TMagForm& f)
{
    if (soloLettura(f) || f.ListaVuota()) return;
    TTabXForm* ctx = f.Contesto();
    TDataModuleWarf* dm = f.DM();
    const QString cartella = ctx->GetV(QStringLiteral("PercorsoImmagini"));
    if (cartella.isEmpty()) {
        avviso(QStringLiteral("Attenzione: per poter accedere alla sezione di gestione immagini deve risultare impostato il "
                              "parametro \"PercorsoImmagini\" nella sezione ini dell'utente."));
        return;
    }
    // The check uses the local form of the path, while the message shows the parameter as it was
    // configured.
    if (!QDir(immagine::PercorsoLocale(cartella)).exists()) {
        avviso(QStringLiteral("Attenzione: il parametro \"PercorsoImmagini\" nella sezione ini dell'utente risulta impostato sul "
                              "percorso \"") + cartella + QStringLiteral("\" che non esiste."));
        return;
    }
    // Modes 0 to 8 take the file name from a field of the article and mode 9 from the text of its
    // notes. Another value ends the command without a message.
    const int modo = dm->ImmaginiCollegateA;
    QString nome;
    if (modo >= 0 && modo <= 8) {
        nome = campo(f, immagine::CampoDelModo(modo).toLatin1().constData());
    } else if (modo == 9) {
        nome = immagine::NomeLibero(campo(f, "NOTE"));
        if (!nome.isEmpty()) {
            QString base = cartella;
            if (!base.endsWith(QLatin1Char('/')) && !base.endsWith(QLatin1Char('\\'))) base += QLatin1Char('/');
            // Backslashes are turned round so that QFileInfo can split the name: foto\a.jpg gives
            // foto, and a bare a.jpg gives a dot, meaning no subfolder. When the subfolder does
            // not exist the name is dropped and the one made from the code is used.
            const QString sotto = QFileInfo(QString(nome).replace(QLatin1Char('\\'), QLatin1Char('/'))).path();
            if (sotto != QStringLiteral(".") && !QDir(immagine::PercorsoLocale(base + sotto)).exists()) nome.clear();
        }
        if (nome.isEmpty()) nome = TDataModuleWarf::EscapeNomeFile(campo(f, "CODICE") + QStringLiteral(".jpg"));
    } else {
        return;
    }
    const qint64 id = idCorrente(f);
    {
        // The braces destroy the dialog before the list is reopened and the picture loaded again.
        TArtImmagForm w(f.FrameMagEdit1_1->SlotModulo, nome, f.FrameMagEdit1_1);
        w.IDArticolo = QString::number(id);
        w.showModal();
    }
    // In mode 9 the name lies in the notes, so the row is read again before CaricaImmagine. The ID
    // was taken before the dialog for this purpose.
    if (modo == 9) f.RiapriLista(id);
    f.FrameMagEdit1_1->CaricaImmagine();
}

namespace {

TRichiestaApertura richiestaArticolo(TMagForm& f)
{
    // Code and extension come from the edits, so they are those on the screen. Callers that need
    // other values overwrite them before opening the window.
    TRichiestaApertura r;
    r.SlotContesto = f.DM()->SlotContesto;
    r.SlotModulo = f.FrameMagEdit1_1->SlotModulo;
    r.Padre = &f;
    r.Codice = f.FrameMagEdit1_1->EditCodice1->text();
    r.Estensione = f.FrameMagEdit1_1->EditEstensione1->text();
    return r;
}

} // namespace

void ApriNote(TMagForm& f)
{
    TRichiestaApertura r = richiestaArticolo(f);
    r.Modo = QStringLiteral("SolaLettura");
    r.Valori[QStringLiteral("Testo")] = f.FrameMagEdit1_1->MemoNote->toPlainText();
    r.Valori[QStringLiteral("Caption")] = QStringLiteral("Note");
    r.Valori[QStringLiteral("Etichetta")] = QStringLiteral("Note:");
    ApriFinestra(Finestre::Note, r);
}

void ApriFotoArticolo(TMagForm& f)
{
    TRichiestaApertura r = richiestaArticolo(f);
    // Caught here so that the user sees the bare text, without the prefix guarded would add, and
    // so that the form is brought back to the front after a failure too.
    try {
        // Only the viewing matters here: the chosen photo is not used.
        ApriFinestra(Finestre::SceltaFoto, r);
    } catch (const std::exception& e) {
        errore(QString::fromUtf8(e.what()));
    }
    f.raise();
    f.activateWindow();
}

void CercaSeriali(TMagForm& f)
{
    TRichiestaApertura r = richiestaArticolo(f);
    ApriFinestra(Finestre::CercaSeriali, r);
}

void ListiniNettiInEvidenza(TMagForm& f)
{
    TRichiestaApertura r = richiestaArticolo(f);
    ApriFinestra(Finestre::ListiniNettiInEvidenza, r);
}

void WizardProdottoFinito(TMagForm& f)
{
    if (soloLettura(f)) return;
    TRichiestaApertura r = richiestaArticolo(f);
    // On an empty list the wizard starts without an article, whatever text the edits still hold.
    const QString codice = f.ListaVuota() ? QString() : campo(f, "CODICE");
    r.Codice = codice;
    r.Valori[QStringLiteral("Descrizione")] = f.ListaVuota() ? QString() : campo(f, "DESCRIZIONE1");
    if (!ApriFinestra(Finestre::WizardDistELav, r)) return;
    // The code made by the wizard is shown if there is one, otherwise the article it was started
    // from. The position is searched after the refresh, which reads the list anew, and by code
    // alone.
    const QString mostra = r.Scelto ? r.Valori[QStringLiteral("Codice")].toString() : codice;
    f.AggiornaClick();
    if (!mostra.isEmpty()) f.QueryMag.locate(QStringLiteral("CODICE"), mostra);
}

void GestioneEquivalenze(TMagForm& f)
{
    if (f.ListaVuota()) {
        avviso(QStringLiteral("Selezionare un articolo"));
        return;
    }
    TRichiestaApertura r = richiestaArticolo(f);
    // For this window the request carries the ID of the article in Codice, in place of the code
    // put there by richiestaArticolo.
    r.Codice = campo(f, "ID");
    if (!ApriFinestra(Finestre::GestioneEquivalenze, r) || !r.Scelto) return;
    const QString id = r.Valori[QStringLiteral("IDRitorno")].toString();
    f.Griglia->AnnullaRicerca();
    // Unless the parameter is "1", the list is reopened on the article that came back. With "1"
    // the article is selected by its ID, which needs the other criteria cleared first.
    if (f.Contesto()->ValoreTabX(QStringLiteral("ForzaOrdIDDescAnaMag"), false) != QStringLiteral("1")) {
        f.RiapriListaSu(id.toLongLong());
        return;
    }
    f.FrameMagRicerche1->AnnullaCriteriDiRicerca();
    f.FrameMagRicerche1->EditID->setText(id);
    f.AttivaSelezioneClick();
}

// ---------------------------------------------------------------- QR code

void LoadQRCode(TFrameMagEdit1& fr)
{
    const QString codice = fr.EditCodice1->text();
    const QString testo = codice.isEmpty() ? QString() : codice + fr.EditEstensione1->text();
    // The picture shown is already that of the article shown: the row's
    // edits may change and come back to the same text before the timer
    // fires (the list closed and opened again on the same row, as a refresh
    // does), and the same picture would be made and scaled for the label
    // again.
    if (testo == fr.TestoQRCode && (testo.isEmpty() || !fr.ImageQRCode->pixmap().isNull())) return;
    // Emptied before the drawing and set again once the picture is in place. If the drawing fails
    // it stays empty, so the next call for the same article tries again and is not stopped by the
    // test above.
    fr.TestoQRCode.clear();
    if (testo.isEmpty()) {
        fr.ImageQRCode->clear();
        return;
    }
    const QImage img = plat::qrImage(testo, 10, 4);
    if (img.isNull()) {
        fr.ImageQRCode->clear();
        return;
    }
    fr.ImageQRCode->setPixmap(QPixmap::fromImage(img));
    fr.TestoQRCode = testo;
}

void CopiaQRCode(TFrameMagEdit1& fr)
{
    // A code not drawn yet is drawn first: the copy is of the article shown.
    if (auto* t = fr.findChild<QTimer*>(QStringLiteral("TimerQRCode")); t && t->isActive()) {
        // The pending drawing is done now, so the timer is stopped and does not call for it a
        // second time.
        t->stop();
        LoadQRCode(fr);
    }
    // Without an article the label has no picture. That case and a clipboard that refuses the
    // image end in the same message.
    const QPixmap pm = fr.ImageQRCode->pixmap();
    if (pm.isNull() || !plat::setClipboardImage(pm.toImage())) {
        errore(QStringLiteral("Copia fallita\nNessuna immagine da copiare"));
        return;
    }
    informa(QStringLiteral("Copia effettuata"));
}

} // namespace warf
