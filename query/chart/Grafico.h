#pragma once
// The chart dialog of the query window ("Elaborazione grafici"): x, y and
// extra value columns of the answer, a chart kind, an orientation and an
// ordering; the rows go into the local chart table and a chart template of
// the program's "report" folder draws them in the window "STAMPA GRAFICO".
#include <QString>
#include <QStringList>

#include "framework/util/TabelleLocali.h"
#include "platform/ui/Form.h"
#include "query/chart/MotoreGrafici.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace plat {
class Dataset;
}

namespace warf {

// The template of a chart kind (its caption in the x/y group when `xyz` is
// false, in the x/y/z group otherwise) and orientation; empty for an
// unknown kind.
QString ModelloGrafico(bool xyz, const QString& tipo, bool verticale);

class TGraficoForm : public plat::Form {
    Q_OBJECT
public:
    TGraficoForm(QWidget* owner, plat::Dataset& risposta, const QString& cartellaLavoro,
                 const QString& cartellaProgramma, const QString& ditta);
    ~TGraficoForm() override;

    QString CartellaLavoro, CartellaProgramma, Ditta;
    bool GraficoCreato = false;
    TTabellaLocale TabellaGrafico;
    // The chart windows started from this dialog and still open.
    QList<TFinestraGrafico*> Finestre() const;

    QComboBox *ComboX = nullptr, *ComboY = nullptr;
    QListWidget* ListAggiunti = nullptr;
    QPushButton *ButtonCampiAggiunti = nullptr, *ButtonTitolo = nullptr, *ButtonDescrX = nullptr,
                *ButtonDescrY = nullptr, *ButtonDescrZ = nullptr, *ButtonVisualizza = nullptr,
                *ButtonChiudi = nullptr, *ButtonOk = nullptr, *ButtonCancel = nullptr;
    QLineEdit *EditTitolo = nullptr, *EditDescrX = nullptr, *EditDescrY = nullptr, *EditDescrZ = nullptr;
    QGroupBox *GroupXY = nullptr, *GroupXYZ = nullptr, *GroupOrientamento = nullptr, *GroupOrdinamento = nullptr;
    QButtonGroup *TipoXY = nullptr, *TipoXYZ = nullptr;
    QRadioButton *RadioOrizzontale = nullptr, *RadioVerticale = nullptr, *RadioOrdina = nullptr,
                 *RadioOriginale = nullptr;

    // The chosen extra columns, in list order.
    QStringList CampiAggiunti;

    // Commands (no exception leaves them).
    void SceltaX();
    void SceltaY();
    void CampiAggiuntiClick();
    void OkAggiuntiClick();
    void CancelAggiuntiClick();
    void VisualizzaClick();
    void ChiudiClick();
    // Selects the radio of `gruppo` whose caption is `testo`.
    static void Scegli(QButtonGroup* gruppo, const QString& testo);

private:
    void lasciaAggiunti();
    void layoutAggiunti(bool aggiunti);
    void preparaTabella();
    void riempiTabella();
    void mostra();
    void eliminaSostituta();

    plat::Dataset& risposta_;
    TMotoreGrafici motore_;
    QList<QWidget*> normali_;
    QList<QPointer<TFinestraGrafico>> finestre_;
};

} // namespace warf
