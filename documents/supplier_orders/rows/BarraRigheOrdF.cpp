/*
 * Builds the command bar under the rows of a supplier order and decides whether those rows open
 * read-only. The constructor fills the second line of the bar with the order's own buttons, while
 * two methods enable them through the shared row bar. Two free functions stand beside the class
 * and keep no state between calls: one returns the counting queries for the padlock, the other
 * turns the facts of the order into a flag and a reason.
 */
#include "documents/supplier_orders/rows/BarraRigheOrdF.h"

namespace warf {

TFrameOrdFTestoButton::TFrameOrdFTestoButton(QWidget* parent)
    : TBarraRighe(QStringLiteral("FrameOrdFTestoButton"),
                  {Comando::Memorizza, Comando::Nuovo, Comando::Inserisci, Comando::Elimina, Comando::Annulla,
                   Comando::Azzera, Comando::Frasi, Comando::Chiudi},
                  TestoAiutoLucchetto(), parent)
{
    ButtonTrasporto = Pulsante(Riga2, "ButtonTrasporto", QStringLiteral("T&rasporto"));
    ButtonWizFor = Pulsante(Riga2, "ButtonWizFor", QStringLiteral("Wiz. For."));
    ButtonBarcode = Pulsante(Riga2, "ButtonBarcode", QStringLiteral("Barcode"));
    EditBarcode = new QLineEdit(this);
    EditBarcode->setObjectName(QStringLiteral("EditBarcode"));
    Aggiungi(Riga2, EditBarcode);
    EditBarcode->hide();
    // The barcode file import and its help, shown in barcode mode.
    ButtonBarcodeFile = Pulsante(Riga2, "ButtonBarcodeFile", QStringLiteral("File"));
    ButtonBarcodeFileHelp = Pulsante(Riga2, "ButtonBarcodeFileHelp", QStringLiteral("?"));
    ButtonBarcodeFile->hide();
    ButtonBarcodeFileHelp->hide();
    ButtonDuplica = Pulsante(Riga2, "ButtonDuplica", QStringLiteral("&Duplica"));
    ButtonSerialiVirtuali = Pulsante(Riga2, "ButtonSerialiVirtuali", QStringLiteral("Seriali virtuali"));
    ButtonSerialiVirtuali->hide();
    // The bar's buttons never take the focus from the row being typed.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setFocusPolicy(Qt::NoFocus);
}

void TFrameOrdFTestoButton::AbilitaControlli(bool abilita)
{
    AbilitaComandiRighe({ButtonChiudi, ButtonTrasporto, ButtonDuplica}, abilita);
    // Visibility depends on the parameter alone, not on abilita: it is read again at each call, so
    // a disabled page can still show this button.
    ButtonSerialiVirtuali->setVisible(Parametro(QStringLiteral("AbilitaSerialiVirtuali")).trimmed() == QLatin1String("1"));
}

void TFrameOrdFTestoButton::ControlliSolaLettura(bool abilita)
{
    ComandiRigheSolaLettura({ButtonTrasporto, ButtonWizFor, ButtonDuplica, ButtonEliminaLock, ButtonEliminaUnLock},
                            abilita);
}

// Static because the constructor hands its result to the base class, before this object exists.
QString TFrameOrdFTestoButton::TestoAiutoLucchetto()
{
    return ComponiAiutoLucchetto({
        QStringLiteral("- Il documento è stato sottoposto a elaborazioni di aggregazione quali composizione ordini "
                       "fornitori o composizione altri ordini aggregati."),
        QStringLiteral("- Il documento contiene dei seriali generati e correntemente esistenti in Ana.Ser.Mag."),
    });
}

const std::vector<TControlloLucchetto>& ControlliLucchettoOrdF()
{
    // Built once, at the first call, and returned by reference to later callers. Each query takes
    // the order as :ID and returns a count.
    static const std::vector<TControlloLucchetto> c{
        {QStringLiteral("stampato"), QStringLiteral("SELECT COUNT(*) FROM ORDF WHERE ID = :ID AND STAMPATO = '1'")},
        {QStringLiteral("ordini clienti"),
         QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC WHERE IDORDINEFORNITORE = :ID")},
        {QStringLiteral("seriali"),
         QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF A JOIN ANASERMAG B ON B.CODICEBARCODE = A.SERIALE "
                        "WHERE A.CODICEDOCUMENTO = :ID AND A.SERIALE IS NOT NULL")},
    };
    return c;
}

TSolaLetturaOrdF SolaLetturaRigheOrdF(const TFattiAperturaOrdF& f)
{
    // For example, an order held elsewhere with Scaricato "01" and Info1 "1" first gets the
    // occupied reason, then the load reason over it; the instalments are then skipped because
    // SolaLettura is already true.
    TSolaLetturaOrdF r;
    if (!f.Bloccato) {
        r.SolaLettura = true;
        r.Motivo = QStringLiteral("TESTO OCCUPATO DA UN ALTRO UTENTE");
    }
    const QString scaricato = f.Scaricato.trimmed();
    if (!scaricato.isEmpty() && scaricato != QLatin1String("0")) {
        r.SolaLettura = true;
        r.Motivo = f.Info1.trimmed() == QLatin1String("1") ? QStringLiteral("CARICO MAGAZZINO GIA' EFFETTUATO")
                                                           : QStringLiteral("IMPEGNO MAGAZZINO GIA' EFFETTUATO");
    }
    if (!r.SolaLettura && f.ConScadenze) {
        r.SolaLettura = true;
        r.Motivo = QStringLiteral("SCADENZE GIA' GENERATE");
    }
    // Motivo stays empty here, so a caller can meet SolaLettura true without a text to show.
    if (!r.SolaLettura && f.EditazioneDisabilitata) r.SolaLettura = true;
    return r;
}

} // namespace warf
