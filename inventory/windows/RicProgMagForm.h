#pragma once
// The progressive recalculation window: the stock progressives of one
// article (in the current warehouse or in every warehouse) or of a whole
// warehouse rebuilt from the movements for each warehouse's newest opening
// up to today, then the article's serials and, with locations managed, its
// stock by location. Each run works in one transaction of its own, committed
// only when the run completes.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <functional>
#include <vector>

#include "framework/entry/Apertura.h"

namespace plat {
class Transaction;
}

namespace warf {

class TDataModuleWarf;
class TElaborazioneFasi;

class TRicProgMagForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TRicProgMagForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TRicProgMagForm() override;

    TDataModuleWarf* DM() const;

    QLineEdit* EditCodice;
    QLineEdit* EditEstensione;
    QPushButton* ButtonArticolo;
    QPushButton* ButtonRicalcolaArt;
    QPushButton* ButtonRicalcolaMag;
    QPushButton* ButtonChiudi;
    QCheckBox* CheckRecuperoUbicazioni;
    QGroupBox* RadioGroupArticoliRicalcolo;
    QRadioButton* RadioSoloMovimentati;   // item 0
    QRadioButton* RadioTuttiArticoli;     // item 1
    QLabel* LabelNota;
    QLabel* LabelMagazzinoCorrente;
    QLabel* LabelRiepilogo;
    QPlainTextEdit* MemoRiepilogo;

    // The radio group's item: 0 moved articles of the current warehouse,
    // 1 every article in every warehouse.
    int ItemIndex() const;
    void SetItemIndex(int item);

    void Inizializzazione();
    void ButtonArticoloClick();
    void ButtonRicalcolaArtClick();
    void ButtonRicalcolaMagClick();
    void CheckRecuperoUbicazioniClick();
    void ButtonChiudiClick();

    // Called between chunks of a run, after the events and before the
    // cancel flag is read (a seam for tests).
    std::function<void(TElaborazioneFasi&)> OnAvanza;

    // The articles of a warehouse run in mode 0: those moved in the
    // warehouse from `inizio` to today and those with any order movement
    // there, in order of code and extension.
    static void ArticoliMovimentati(plat::Transaction& tr, int magazzino, const QDateTime& inizio, QStringList& codici,
                                    QStringList& estensioni);
    // Whether a period of the warehouse starting at `inizio` holds every
    // dated movement of it (none before the start).
    static bool PeriodoConTuttaLaStoria(plat::Transaction& tr, int magazzino, const QDateTime& inizio);

protected:
    // Refused while a run is processing events.
    bool canClose() override;

private:
    struct MagazzinoApertura {
        int magazzino = 0;
        int apertura = 0;
    };
    bool inCorso_ = false;
    bool ricalcolaArticolo();
    bool ricalcolaMagazzino();
    std::vector<MagazzinoApertura> magazzini(plat::Transaction& tr, bool tutti);
    QList<QWidget*> comandi() const;
    void memo(const QString& riga);
};

} // namespace warf
