#pragma once
// The label print of the storage locations in bulk. Each user keeps a queue
// of locations (CODASTETICUBICAZIONI, keyed by user, warehouse and code),
// filled from an answer of the query tool on UBICAZIONI, shown in a preview
// grid, emptied on request. A print copies the user's queue into a work
// table of its own run ("TMP_ST_USER" + user + "_" + the next KWELCOUNTER
// value), has the report library print that table with a label layout on
// the chosen label printer (made the user's default printer for the call
// only), and drops the table again; the queue stays as it was.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <functional>

#include "framework/entry/Apertura.h"
#include "framework/print/Kwel.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"

namespace plat {
class Dataset;
}

namespace warf {

class TDataModuleWarf;
class TIBLQueryForm;

class TStEtUbicazioniForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TStEtUbicazioniForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TStEtUbicazioniForm() override;
    TDataModuleWarf* DM() const;

    QPushButton* LabelStampante;       // "Stampante": focus to the printer box
    QComboBox* ComboStampante;         // sorted entries "name,driver,port"
    TGruppoScelte* RadioTipoStampa;    // "Formato 1", "Formato 2"
    QPushButton* ButtonStampa;
    QPushButton* ButtonAzzeraCoda;
    QPushButton* ButtonChiudi;
    QToolButton* ButtonRiversa;        // the query tool
    QLabel* LabelAnteprima;
    TZynGrid* GridAnteprima;
    plat::Query QueryAnteprima;

    // The printer entries offered (the spooler's queues); the window lists
    // them at opening. Tests replace it.
    using FunzioneStampanti = std::function<QStringList()>;
    static FunzioneStampanti& ElencoStampanti();
    // The call that prints the work table: by default the report library's
    // ShowKwel11UniFormD with the user number, 0 and the request, with the
    // chosen printer made the default for the call. Tests replace it.
    using FunzioneStampa = std::function<TEsitoKwel(int utente, const QString& stampante, const QString& richiesta)>;
    static FunzioneStampa& StampaEtichette();

    // The preview reopened on the user's queue.
    void RiapriAnteprima();
    bool AnteprimaVuota();

    // The button of the query tool: the query window on UBICAZIONI, with
    // "S&trutt." and "&Ritorna" on its answer's toolbar.
    void ButtonRiversaClick();
    // What "&Ritorna" does with the answer of the query tool. Answers true
    // when the query window is to close (the rows were queued, or writing
    // them failed and nothing of the run was kept).
    bool RiportaRisposta(plat::Dataset& risposta);
    void ButtonAzzeraCodaClick();
    void ButtonStampaClick();

    // The label layout of the chosen print type.
    QString Layout() const;
    // The request handed to the report library for the work table.
    static QString RichiestaStampa(const QString& tabella, const QString& layout);
    // The work table of the last print run (already dropped afterwards).
    QString UltimaTabella;

protected:
    void onClose(plat::CloseAction& action) override;
    // Escape that no control took closes the window.
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool eseguiInTransazionePropria(const QString& sql, const QString& messaggio, const QString& tabella,
                                    const std::vector<std::pair<QString, QVariant>>& valori = {});
    bool tabellaEsiste(const QString& tabella, bool& esiste);
    void stampaTabella(const QString& tabella);
    TIBLQueryForm* query_ = nullptr;
    bool riportando_ = false;
};

} // namespace warf
