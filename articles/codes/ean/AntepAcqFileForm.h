#pragma once
// The preview of an EAN assignment file: its lines sorted into five lists
// against the article register; "&Aggiorna" writes the codes of the first
// list into the articles still without one, all or nothing.
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <array>
#include <memory>

#include "platform/data/MemTable.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleWarf;
class TZynGrid;

class TAntepAcqFileForm : public plat::Dialog {
    Q_OBJECT
public:
    // Reads and sorts the whole file; a file that cannot be read raises
    // plat::FileError-like std::runtime_error with the system's message.
    TAntepAcqFileForm(QWidget* owner, TDataModuleWarf* dm, const QString& nomeFile, int tracciato,
                      const QString& campoRiferimento);
    ~TAntepAcqFileForm() override;

    QLabel* LabelFile;
    std::array<QLabel*, 5> LabelTot;
    QTabBar* TabSetAntep;
    QStackedWidget* Pagine;
    std::array<std::unique_ptr<plat::MemTable>, 5> Liste;   // lists 1 .. 5 at 0 .. 4
    std::array<TZynGrid*, 5> Griglie;
    QPushButton* ButtonAggiorna;
    QPushButton* ButtonChiudi;

    // The number of lines of list n (1 .. 5).
    int Totale(int n) const;
    void ButtonAggiornaClick();

private:
    void leggi(const QString& nomeFile);
    TDataModuleWarf* dm_;
    int tracciato_;
    QString campo_;
};

} // namespace warf
