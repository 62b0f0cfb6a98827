#pragma once
// The automatic duplication of the articles marked "+" in INFO1: each is
// copied under a code composed from the abbreviations of its six
// classifications, with its second record, its bill of materials and its
// processing steps with their components, and marked "++"; each article is
// committed on its own and the run ends with a summary.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <array>
#include <functional>

#include "framework/entry/Apertura.h"

namespace warf {

class TDataModuleWarf;
class TElaborazioneFasi;

// The composed code of a duplicate: ten characters from the abbreviations
// (DESCRIZIONE2) of the classifications 4, 1, 3, 6, 5, 2, taking 2, 1, 2,
// 1, 2, 2 characters, "X"s for a missing one. A non-empty abbreviation
// shorter than its width excludes the article: Esclusa is then the number of
// the first such classification (0 when none) and Larghezza its width.
struct TCodiceDuplicato {
    QString Codice;
    int Esclusa = 0;
    int Larghezza = 0;
};
// `sigle[n - 1]` is the abbreviation of classification n (empty: missing).
TCodiceDuplicato ComponiCodiceDuplicato(const std::array<QString, 6>& sigle);

class TDuplicaArtForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TDuplicaArtForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TDuplicaArtForm() override;

    TDataModuleWarf* DM() const;

    QPushButton* ButtonElabora;
    QPushButton* ButtonHelp;
    QPlainTextEdit* MemoRiepilogo;
    QPushButton* ButtonChiudi;

    void Inizializzazione();
    void ButtonElaboraClick();
    void ButtonHelpClick();
    void ButtonChiudiClick();

    static QString TestoAiuto();

    // Called after each article's progress step (a seam for tests).
    std::function<void(TElaborazioneFasi&)> OnAvanza;

protected:
    bool canClose() override { return !inCorso_; }

private:
    bool inCorso_ = false;
    void elabora();
};

} // namespace warf
