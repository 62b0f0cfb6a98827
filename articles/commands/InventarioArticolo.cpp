/*
 * Shows an article's last inventory date and last sale date on the detail page, and logs the
 * present quantity as a new count. ImpostaUltimiInventarioVendita creates the finders as children
 * of the frame and ties the refresh to changes of EditID; the two Mostra functions look the
 * finders up again there. MostraUltimaVendita reads the text MostraUltimoInventario has just
 * written, so the inventory has to be refreshed first. A click on either button asks for
 * confirmation, inserts one LOGINVENTARIO row in a transaction of its own and, once that is
 * committed, refreshes both displays.
 */
#include "articles/commands/InventarioArticolo.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "articles/detail/FrameMagEdit1.h"
#include "articles/register/MagForm.h"
#include "articles/tools/UltimaVendita.h"
#include "articles/tools/UltimoInventario.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/Testo.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Doubles as a marker: MostraUltimaVendita compares the inventory field with this text to learn
// whether a date is shown, so both places must use the same constant.
const QString NoDati = QStringLiteral("NO DATI");

QString giorno(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

void colora(QLineEdit* e, const QColor& testo, const QColor& sfondo)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Text, testo);
    p.setColor(QPalette::Base, sfondo);
    e->setPalette(p);
}

} // namespace

TConfermaQtaPresenteForm::TConfermaQtaPresenteForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("ConfermaQtaPresenteForm"));
    setCaption(QStringLiteral("Conferma quantità presente"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    EditNomeInventario = new QLineEdit(this);
    EditQtaPresente = new QLineEdit(this);
    EditNomeInventario->setObjectName(QStringLiteral("EditNomeInventario"));
    EditQtaPresente->setObjectName(QStringLiteral("EditQtaPresente"));
    for (QLineEdit* e : {EditNomeInventario, EditQtaPresente}) e->setReadOnly(true);
    EditQtaPresente->setAlignment(Qt::AlignRight);
    g->addWidget(new QLabel(QStringLiteral("Nome inventario"), this), 0, 0);
    g->addWidget(EditNomeInventario, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Q.tà presente"), this), 1, 0);
    g->addWidget(EditQtaPresente, 1, 1);
    l->addLayout(g);
    // RigaConfermaAnnulla fills in both button pointers, so the modal result of ButtonOk can be
    // set only after it.
    l->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    setButtonModalResult(ButtonOk, plat::mrOk);
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

void TConfermaQtaPresenteForm::SettaNomeInventario(const QString& nome) { EditNomeInventario->setText(nome); }

void TConfermaQtaPresenteForm::SettaQtaPresente(double quantita)
{
    EditQtaPresente->setText(FormattaNumeroFormato(QStringLiteral("###,###,###.##"), quantita));
}

void ImpostaUltimiInventarioVendita(TMagForm* f)
{
    TFrameMagEdit1* fr = f->FrameMagEdit1_1;
    if (fr->UltimoInventarioAbilitato) {
        // No pointer is kept: the frame, passed as second argument, holds the finder, and the
        // Mostra functions get it back with findChild among the frame's direct children.
        new TUltimoInventario(fr->SlotModulo, fr);
        fr->PanelButtonUltimoInventario->show();
        fr->PanelUltimoInventario->show();
    }
    if (fr->UltimaVenditaAbilitata) {
        new TUltimaVendita(fr->SlotModulo, fr);
        fr->PanelButtonUltimaVendita->show();
        fr->PanelUltimaVendita->show();
    }
    if (!fr->UltimoInventarioAbilitato && !fr->UltimaVenditaAbilitata) return;
    auto mostra = [fr] {
        plat::runGuarded([&] {
            MostraUltimoInventario(*fr);
            MostraUltimaVendita(*fr);
        });
    };
    // Fires only when the ID text changes, hence the direct call at the end for the article
    // already shown.
    QObject::connect(fr->EditID, &QLineEdit::textChanged, fr, mostra);
    // A button hidden by its switch is wired when something makes it.
    for (TFrameDifferito<QPushButton>* b : {&fr->ButtonUltimoInventario, &fr->ButtonUltimaVendita})
        b->addPrepare([f](QPushButton& p) {
            QObject::connect(&p, &QPushButton::clicked, f, [f] { plat::runGuarded([&] { ButtonUltimoInventarioClick(*f); }); });
        });
    mostra();
}

void MostraUltimoInventario(TFrameMagEdit1& fr)
{
    if (!fr.UltimoInventarioAbilitato) return;
    auto* finder = fr.findChild<TUltimoInventario*>(QString(), Qt::FindDirectChildrenOnly);
    if (!finder) return;
    const QDate d = finder->DataUltimoInventario(fr.EditCodice1->text(), fr.EditEstensione1->text());
    fr.StaticUltimoInventario->setText(d.isValid() ? giorno(d) : NoDati);
}

void MostraUltimaVendita(TFrameMagEdit1& fr)
{
    if (!fr.UltimaVenditaAbilitata) return;
    auto* finder = fr.findChild<TUltimaVendita*>(QString(), Qt::FindDirectChildrenOnly);
    if (!finder) return;
    const QString codice = fr.EditCodice1->text();
    const QDate vendita = codice.isEmpty() ? QDate() : finder->DataUltimaVendita(codice, fr.EditEstensione1->text());
    // 0 leaves the field blank, 1 shows the date plainly, 2 in green, 3 on red. With an inventory
    // date shown, stock 0 and a threshold of 10 March, a sale on 11 March gives 2 and one on 10
    // March gives 3; if the threshold is not valid, both give 0. With stock 5, or with no
    // inventory date shown, both give 1.
    int stato = 0;
    if (vendita.isValid()) {
        const bool inventarioMostrato = fr.UltimoInventarioAbilitato && fr.StaticUltimoInventario->text() != NoDati;
        double presente = 0;
        plat::strToFloat(fr.EditQuantitaPresente->text(), presente);
        if (!inventarioMostrato || presente > 0) stato = 1;
        else if (!finder->DataSoglia.isValid()) stato = 0;
        else stato = vendita > finder->DataSoglia ? 2 : 3;
    }
    const QPalette base = fr.palette();
    const QColor desktop = base.color(QPalette::Window);
    fr.EditUltimaVendita->setText(stato == 0 ? QString() : giorno(vendita));
    // Each branch sets both colours, so nothing of the previous article's colouring stays behind.
    switch (stato) {
    case 2: colora(fr.EditUltimaVendita, QColor(0, 255, 0), base.color(QPalette::Base)); break;
    case 3: colora(fr.EditUltimaVendita, Qt::black, Qt::red); break;
    default: colora(fr.EditUltimaVendita, Qt::black, desktop); break;
    }
}

void ButtonUltimoInventarioClick(TMagForm& f)
{
    if (!f.QueryMag.active() || f.ListaVuota()) return;
    TDataModuleWarf* dm = f.DM();
    TTabXForm* ctx = f.Contesto();
    TFrameMagEdit1* fr = f.FrameMagEdit1_1;
    if (f.SoloConsultazione || fr->EditazioneDisabilitata) return;
    const QString nome = dm->ValoreTabX(QStringLiteral("NomeInventario"), false);
    if (nome.isEmpty()) {
        plat::messageDlg(QStringLiteral("Nessun inventario corrente impostato"), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    // Read once from the record and used both in the dialog and in the insert, so the logged
    // figure is the one the user confirmed.
    const double presente = f.QueryMag.fieldByName(QStringLiteral("QUANTITAPRESENTE")).asFloat();
    TConfermaQtaPresenteForm d(&f);
    d.SettaNomeInventario(nome);
    d.SettaQtaPresente(presente);
    if (!d.exec()) return;
    const QString est = fr->EditEstensione1->text();
    bool okMag = false;
    // A warehouse that is not a whole number is logged as NULL instead of stopping the count, just
    // as an empty extension is.
    const int mag = dm->MagazzinoCorrente.trimmed().toInt(&okMag);
    const QString sql = QStringLiteral(
        "INSERT INTO LOGINVENTARIO(ID,NOMEINVENTARIO,DATA,ORA,OPERATORE,CODICEARTICOLO,ESTENSIONECODICE,QUANTITAPRESENTE,NR_MAGAZZINO) "
        "VALUES (GEN_ID(IDLOGINVENTARIOCOUNTER,1),:NOME,CURRENT_DATE,CURRENT_TIME,:OPERATORE,:CODICE,:ESTENSIONE,:QUANTITA,:MAGAZZINO)");
    const ParametriSql par{{QStringLiteral("NOME"), nome},
                           {QStringLiteral("OPERATORE"), ctx->GetNumUser()},
                           {QStringLiteral("CODICE"), fr->EditCodice1->text()},
                           {QStringLiteral("ESTENSIONE"), est.isEmpty() ? QVariant() : QVariant(est)},
                           {QStringLiteral("QUANTITA"), presente},
                           {QStringLiteral("MAGAZZINO"), okMag ? QVariant(mag) : QVariant()}};
    // Separate from the context's shared transaction, so the commit or rollback here covers this
    // insert alone.
    plat::Transaction tr;
    tr.setDatabase(&ctx->IBDatabase1);
    // A snapshot transaction that does not wait: a lock conflict raises an error at once and lands
    // in the catch below instead of freezing the window.
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    try {
        tr.start();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(st, sql, par);
        st.execute();
        tr.commit();
    } catch (const std::exception& e) {
        // Rollback and error log each swallow their own failure, so that the user still gets the
        // message about the first one.
        try { tr.forceEnd(); } catch (const std::exception&) {}
        try { SalvaErroreSql(sql, par); } catch (const std::exception&) {}
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno durante la conferma della quantità presente"),
                                     QString::fromUtf8(e.what())),
                         plat::MsgType::Error, plat::mbOK);
        return;
    }
    MostraUltimoInventario(*fr);
    MostraUltimaVendita(*fr);
}

} // namespace warf
