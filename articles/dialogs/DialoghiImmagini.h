#pragma once
// The small dialogs of the article image window: the chooser of a scanned
// picture in the user's scanner folder (with the PNG-to-JPEG conversion on
// F3), the folder chooser and the chooser of a watermark file.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>

#include "platform/ui/Form.h"

class QFileSystemModel;

namespace warf {

class TDataModuleWarf;
class TImmagine;

// The entries of a folder whose extension is ".PNG" or ".JPG" (any case),
// sorted by name; none for a marker or a missing folder.
QStringList ImmaginiCartella(const QString& cartella);

class TImmaginiWizDocForm : public plat::Dialog {
    Q_OBJECT
public:
    TImmaginiWizDocForm(QWidget* owner, TDataModuleWarf* dm, const QString& cartella);
    ~TImmaginiWizDocForm() override;

    QString Cartella;
    QLabel* LabelPercorso;
    QListWidget* ListBoxFile;
    TImmagine* ImmagineAnteprima;
    QCheckBox* CheckRimuoviOriginale;   // "Rimuovi originale dopo associa"
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonAiuto;

    // The selected name, without folder.
    QString FileSelezionato() const;
    void Anteprima();
    // F3: the selected PNG converted into a JPEG of the same name, the PNG removed.
    void ConvertiPng();
    void ButtonOkClick();

protected:
    bool keyPressed(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDataModuleWarf* dm_;
};

class TSelDirForm : public plat::Dialog {
    Q_OBJECT
public:
    // A start folder that does not exist starts in the program folder.
    TSelDirForm(QWidget* owner, const QString& inizio);
    QString Percorso;
    QComboBox* ComboDrive;
    QTreeView* AlberoCartelle;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    // The folder the tree stands on.
    QString CartellaCorrente() const;

private:
    QFileSystemModel* modello_;
};

class TSelWatermarkForm : public plat::Dialog {
    Q_OBJECT
public:
    TSelWatermarkForm(QWidget* owner, TDataModuleWarf* dm, const QString& cartella);
    QListWidget* ListBoxFile;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QString FileSelezionato() const;
    void ButtonOkClick();
};

} // namespace warf
