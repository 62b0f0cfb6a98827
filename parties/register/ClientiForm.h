#pragma once
// The customer register (TAnagraficaForm on CLIENTI) with what only
// customers have: the look-up by VAT number and the customer's document
// folder, and the customer names of the window's parts.
#include <functional>

#include "parties/register/AnagraficaForm.h"

namespace warf {

// The folder of a customer's files under a base folder: the code padded
// with "_" to 10 (cleaned of what a file name cannot hold), then the company
// name reduced to letters, digits and single blanks.
class TFileCliente_Directory {
public:
    TFileCliente_Directory(const QString& base, const QString& codice, const QString& ragSoc);
    QString Base, Prefisso, RagSocNormalizzata, NomeDirectory;
    // The entry of the base folder that begins with the prefix (without
    // regard to case) or base/NomeDirectory, created when missing; false
    // with `errore` set when it cannot be made or would lie outside the
    // base folder.
    bool PreparaDirectory(QString& cartella, QString& errore);
};

class TClientiForm : public TAnagraficaForm {
    Q_OBJECT
public:
    // On the caller's context: a customer data module of its own, freed
    // when the window closes.
    TClientiForm(QWidget* owner, TTabXForm** slotContesto);
    // On a data module the caller made (the host's opener): freed by the
    // caller unless `possiedeModulo`.
    TClientiForm(TDataModuleBase** slotDataModule, QWidget* owner, bool possiedeModulo);

    plat::Query& QueryClienti = QueryLista;
    plat::DataSource& SourceClienti = SourceLista;
    QTabBar*& TabSetClienti = TabSetAnagrafica;
    QStackedWidget*& NoteBookClienti = NoteBookAnagrafica;
    QStackedWidget* NoteBookClientiEdit() const { return NoteBook; }
    TZynGrid* GridClienti() const { return Griglia; }
    TFrameClientiButtonEdit1*& FrameClientiButtonEdit1_1 = FrameButtonEdit1;
    TFrameClientiButtonEdit2*& FrameClientiButtonEdit2_1 = FrameButtonEdit2;
    TFrameClientiPagina1Edit1*& FrameClientiPagina1Edit1_1 = FramePagina1Edit1;
    TFrameClientiPagina1Edit2*& FrameClientiPagina1Edit2_1 = FramePagina1Edit2;
    TFrameClientiPagina2Edit1*& FrameClientiPagina2Edit1_1 = FramePagina2Edit1;
    TFrameClientiPagina2Edit2*& FrameClientiPagina2Edit2_1 = FramePagina2Edit2;
    TFrameClientiProgressivi*& FrameClientiProgressivi_1 = FrameProgressivi1;
    TFrameClientiProgressivi*& FrameClientiProgressivi_2 = FrameProgressivi2;
    TFrameClientiInfoEdit1*& FrameClientiInfoEdit1_1 = FrameInfoEdit1;
    TFrameClientiInfoEdit2*& FrameClientiInfoEdit2_1 = FrameInfoEdit2;
    TFrameClientiRicerche*& FrameClientiRicerche1 = FrameRicercheAnagrafica;

    void SettaPerRicercaPI(const QString& pi);
    bool FileCliente_CheckPercorsoBase(QString& cartella);
    void FileClienteClick();
    void AcqDaFornClick() { AcquisizioneClick(); }
    // The command line of the file browser on a folder (tests replace it):
    // started without waiting; false when it cannot be started.
    using FunzioneApriCartella = std::function<bool(const QString& cartella)>;
    static FunzioneApriCartella& ApriDirectoryInExplorer();
};

// The customer look-up in its three forms for the lower windows.
void RegistraAperturaClienti();

} // namespace warf
