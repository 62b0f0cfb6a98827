/*
 * Shows one article's stock in each warehouse at a reference date, as fixed-width text with a line
 * of totals. The constructor builds the window and fills it for today; CreateAllaData fills it
 * again for another date, and the button does so for the date typed. They all go through Calcola,
 * which reads the warehouses first and then asks the data module for the quantities of each. The
 * module is reached through the slot given by the caller, which must be filled before the window
 * is made and stay so while it is used.
 */
#include "articles/tools/RiepQMagForm.h"

#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/util/Orologio.h"
#include "framework/util/Testo.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

TRiepQMagForm::TRiepQMagForm(TDataModuleBase** slotModulo, const QString& codice, const QString& estensione, QWidget* owner)
    : plat::Dialog(owner), slot_(slotModulo), codice_(codice), estensione_(estensione)
{
    setObjectName(QStringLiteral("RiepQMagForm"));
    TTabXForm* ctx = (*slot_)->Contesto();
    setCaption(QStringLiteral("Riepilogo quantità magazzini - Utente: ") + ctx->NomeUtente + QStringLiteral(" - Ditta: ") + ctx->Ditta);
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    EditDataRif = new TEditData(this);
    EditDataRif->setObjectName(QStringLiteral("EditDataRif"));
    ButtonCalcola = new QPushButton(QStringLiteral("Ricalcola"), this);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    MemoRiepilogo = new QPlainTextEdit(this);
    MemoRiepilogo->setReadOnly(true);
    // The columns are made with spaces, so they line up in a fixed-pitch font and without
    // wrapping.
    MemoRiepilogo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    MemoRiepilogo->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* alto = new QHBoxLayout;
    alto->addWidget(new QLabel(QStringLiteral("Data"), this));
    alto->addWidget(EditDataRif);
    alto->addWidget(ButtonCalcola);
    alto->addStretch();
    alto->addWidget(ButtonOk);
    auto* l = new QVBoxLayout(this);
    l->addLayout(alto);
    l->addWidget(MemoRiepilogo, 1);
    resize(640, 360);
    connect(ButtonCalcola, &QPushButton::clicked, this, [this] { ButtonCalcolaClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { accept(); });
    const QDate oggi = DataOdierna();
    EditDataRif->setText(plat::dateToStr(oggi));
    // Comes last because Calcola writes into MemoRiepilogo, which has to exist by then.
    Calcola(oggi);
}

TRiepQMagForm* TRiepQMagForm::CreateAllaData(TDataModuleBase** slotModulo, const QString& codice, const QString& estensione,
                                             const QDate& data, QWidget* owner)
{
    auto* f = new TRiepQMagForm(slotModulo, codice, estensione, owner);
    // The constructor has already filled the window for today. Calcola does not read the date box,
    // so the text is set here too, to keep the box and the figures on the same date.
    f->EditDataRif->setText(plat::dateToStr(data));
    f->Calcola(data);
    return f;
}

void TRiepQMagForm::ButtonCalcolaClick()
{
    const QString t = EditDataRif->text().trimmed();
    if (t.isEmpty()) {
        plat::messageDlg(QStringLiteral("Impostare una data"), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    QDate d;
    // An empty or unreadable date leaves the summary on screen as it was, since Calcola clears it
    // and is not reached.
    if (!plat::strToDate(t, d)) {
        plat::messageDlg(QStringLiteral("Impostare una data valida"), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    Calcola(d);
}

void TRiepQMagForm::Calcola(const QDate& data)
{
    // The slot must hold a TDataModuleWarf, as the cast does not check it.
    auto* dm = static_cast<TDataModuleWarf*>(*slot_);
    TTabXForm* ctx = dm->Contesto();
    // Cleared before the reading, so that after an error the box is empty and does not show the
    // figures of an earlier date.
    MemoRiepilogo->clear();
    QStringList righe;
    righe << RiempiDestra(QStringLiteral("N."), 4) + QStringLiteral(" |") + RiempiDestra(QStringLiteral("MAGAZZINO"), 32) +
                 QStringLiteral(" |") + RiempiDestra(QStringLiteral("Q. PRESENTE"), 10) + QStringLiteral(" |") +
                 RiempiDestra(QStringLiteral("Q. UTILE"), 10);
    struct Magazzino {
        QString codice, descrizione, idApertura;
        QDate apertura;
    };
    // The list is read to its end and the query closed before the module is asked for quantities.
    std::vector<Magazzino> magazzini;
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // BB finds the latest opening date of each warehouse and CC the opening of that date. The
        // left joins keep a warehouse without openings, with 0 as IDAPERTURA and no date.
        q.setSql(QStringLiteral("SELECT AA.CODICE AS MAGAZZINO, AA.DESCRIZIONE AS DESCRIZIONE, BB.DATAAPERTURA, "
                                "COALESCE(CC.IDAPERTURA,0) AS IDAPERTURA FROM MAGAZZINI AA LEFT JOIN "
                                "(SELECT A.MAGAZZINO, MAX(A.DATAAPERTURA) AS DATAAPERTURA FROM APERTUREMAG A GROUP BY A.MAGAZZINO) BB "
                                "ON AA.CODICE=BB.MAGAZZINO LEFT JOIN APERTUREMAG CC ON BB.MAGAZZINO=CC.MAGAZZINO "
                                "AND BB.DATAAPERTURA=CC.DATAAPERTURA ORDER BY AA.CODICE"));
        for (q.open(); !q.eof(); q.next())
            magazzini.push_back({q.fieldByName(QStringLiteral("MAGAZZINO")).asString(), q.fieldByName(QStringLiteral("DESCRIZIONE")).asString(),
                                 q.fieldByName(QStringLiteral("IDAPERTURA")).asString(), q.fieldByName(QStringLiteral("DATAAPERTURA")).asDate()});
        q.close();
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno\n\n") + QString::fromUtf8(e.what()), plat::MsgType::Error, plat::mbOK);
        return;
    }
    double totPresente = 0, totUtile = 0;
    for (const Magazzino& m : magazzini) {
        // A warehouse without openings passes an empty opening date, not the text of an invalid
        // one.
        const double presente = dm->CalcolaQuantitaPresente(m.codice, m.idApertura, m.apertura.isValid() ? plat::dateToStr(m.apertura) : QString(),
                                                            plat::dateToStr(data), codice_, estensione_);
        totPresente += presente;
        QString utile;
        dm->DecodificaQUtileMag(codice_, estensione_, m.codice, m.idApertura, utile);
        double u = 0;
        // An empty or unreadable text is still shown in its column but adds nothing to the total.
        if (!utile.isEmpty() && plat::strToFloat(utile, u)) totUtile += u;
        righe << RiempiDestra(m.codice, 4) + QStringLiteral(" |") + RiempiDestra(m.descrizione, 32) + QStringLiteral(" |") +
                     RiempiSinistra(plat::floatToStr(presente), 10) + QStringLiteral(" |") + RiempiSinistra(utile, 10);
    }
    // The first columns and their bars take 4 + 2 + 32 + 2 = 40 characters, so the totals fall
    // under their own columns.
    righe << RiempiSinistra(QStringLiteral("Tot "), 40) + RiempiSinistra(plat::floatToStr(totPresente), 10) + QStringLiteral(" |") +
                 RiempiSinistra(plat::floatToStr(totUtile), 10);
    MemoRiepilogo->setPlainText(righe.join(QLatin1Char('\n')));
}

} // namespace warf
