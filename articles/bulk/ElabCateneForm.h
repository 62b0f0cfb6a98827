#pragma once
// "Valorizzazione catene": rebuilds the code-substitution chains of the
// company (and of the alternative company, when one is configured) and logs
// the broken links it meets.
#include <QPlainTextEdit>
#include <QPushButton>

#include "framework/entry/Apertura.h"

namespace warf {

class TDataModuleWarf;

class TElabCateneForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TElabCateneForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TElabCateneForm() override;

    TDataModuleWarf* DM() const;

    QPushButton* ButtonValorizzaCatene;
    QPushButton* ButtonChiudi;
    QPlainTextEdit* MemoRiepilogo;

    // The alternative company, when its archive is attached.
    QString NomeDittaAlternativa;
    bool AlternativaConnessa = false;

    void Inizializzazione();
    void ButtonValorizzaCateneClick();
    void ButtonChiudiClick();

protected:
    bool canClose() override { return !inCorso_; }

private:
    bool inCorso_ = false;
    void valorizza();
};

} // namespace warf
