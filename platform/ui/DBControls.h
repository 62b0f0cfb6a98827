#pragma once
// Controls bound to a field of a data source: they show the field of the
// current row and write what the user types into the dataset's edit buffer.
// With the source's autoEdit the first change puts a browsing dataset in
// edit state; a control is read-only while the dataset cannot be edited
// (closed, field read-only, or browsing without autoEdit).
#include "platform/ui/DataSource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace plat {

// The binding shared by the controls: data source, field name, and the
// bookkeeping that keeps the control's own writes from echoing back.
class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QObject* parent = nullptr);

    DataSource* dataSource() const { return src_.data(); }
    void setDataSource(DataSource* src);
    const QString& fieldName() const { return name_; }
    void setFieldName(const QString& name);

    // The bound field, nullptr when the source is disabled, has no dataset,
    // or the dataset has no such field.
    Field* field() const;
    // Whether input is accepted now (the control's own read-only flag aside).
    bool canModify() const;
    // Prepares a change: the dataset in edit state (autoEdit), the field
    // present and writable. False when the change must be undone.
    bool edit();
    // True while the control is writing into the field.
    bool writing() const { return writing_ > 0; }

    // Runs `write` on the field with the echo guard; answers false (and
    // leaves the field as it was) when it throws a DatasetError; `error`
    // receives its text.
    bool write(const std::function<void(Field&)>& write, QString* error = nullptr);

signals:
    // The control shows the field again (scroll, reset, the field changed).
    void refresh();
    // The control recomputes whether it accepts input.
    void editableChanged();
    // The control writes pending input.
    void updateData();

private:
    void connectSource();
    QPointer<DataSource> src_;
    QList<QMetaObject::Connection> conns_;
    QString name_;
    int writing_ = 0;
};

class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);

    void setDataSource(DataSource* src) { link_.setDataSource(src); }
    DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    const QString& dataField() const { return link_.fieldName(); }
    Field* field() const { return link_.field(); }

    // The control's own read-only setting (on top of the dataset's state).
    void setReadOnly(bool r);
    bool readOnlySetting() const { return readOnly_; }

    // Writes the typed text of a number or a date, which waits for the end
    // of the input (a text field takes each keystroke). Runs on the source's
    // updateRecord() and, before any other handler hears of it, on Enter,
    // Tab and leaving the control (not on a box or a menu taking the
    // keyboard). A text that does not convert shows the conversion message
    // and is refused: the field keeps the record's value as it was, the
    // control keeps the focus with the user's text selected, the key or
    // the leaving does not happen, and false is answered.
    bool commitPending();
    // Whether typed text waits to be written.
    bool hasPending() const { return pending_; }

    // The control's place in its frame's field order, as a number the
    // Enter-key sequence compares (see FocusSequence.h). A new edit takes
    // the number of widgets its parent already holds, so that the order of
    // creation is the order of the fields until a form sets its own.
    // Qt's Tab chain is not changed by it.
    int tabOrderNumber() const { return tabOrder_; }
    void setTabOrderNumber(int n) { tabOrder_ = n; }

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    static void confirmBeforeOthers();
    void refresh();
    void updateEditable();
    void onTextEdited(const QString& text);
    FieldLink link_;
    bool readOnly_ = false;
    bool pending_ = false;
    bool committing_ = false;
    // The user typed since the control last took the focus.
    bool typed_ = false;
    int tabOrder_ = 0;
};

class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);

    void setDataSource(DataSource* src) { link_.setDataSource(src); }
    DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    const QString& dataField() const { return link_.fieldName(); }
    Field* field() const { return link_.field(); }
    void setReadOnly(bool r);

private:
    void refresh();
    void updateEditable();
    void onTextChanged();
    FieldLink link_;
    bool readOnly_ = false;
    bool showing_ = false;
};

// A check box on a switch field: checked when the field's text is
// valueChecked (several accepted texts may be given separated by ";", the
// first is the one written), unchecked otherwise. Defaults "1" and "0", as
// switches are stored. A Boolean field is read and written as such.
class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    explicit DBCheckBox(const QString& text, QWidget* parent = nullptr);

    void setDataSource(DataSource* src) { link_.setDataSource(src); }
    DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    const QString& dataField() const { return link_.fieldName(); }
    Field* field() const { return link_.field(); }

    QString valueChecked() const { return checked_; }
    void setValueChecked(const QString& v);
    QString valueUnchecked() const { return unchecked_; }
    void setValueUnchecked(const QString& v);
    void setReadOnly(bool r) { readOnly_ = r; }

private:
    void refresh();
    void onClicked(bool on);
    FieldLink link_;
    QString checked_ = QStringLiteral("1");
    QString unchecked_ = QStringLiteral("0");
    bool readOnly_ = false;
};

// A combo box on a field. Without codes the field holds the chosen item's
// text; with codes (a hidden list in the same order as the items) it holds
// the code of the chosen item, and a field value that is no code shows no
// item. An editable combo also writes the typed text (without codes).
class DBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);

    void setDataSource(DataSource* src) { link_.setDataSource(src); }
    DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    const QString& dataField() const { return link_.fieldName(); }
    Field* field() const { return link_.field(); }

    void setCodes(const QStringList& codes);
    const QStringList& codes() const { return codes_; }
    // The code of the current item ("" when none or no codes).
    QString currentCode() const;
    void setReadOnly(bool r) { readOnly_ = r; }

    // Shows the field again (after the items or codes were filled).
    void refresh();

private:
    void onActivated(int index);
    void onEditTextEdited(const QString& text);
    FieldLink link_;
    QStringList codes_;
    bool readOnly_ = false;
    bool showing_ = false;
};

// A label showing a field's text.
class DBText : public QLabel {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);

    void setDataSource(DataSource* src) { link_.setDataSource(src); }
    DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    const QString& dataField() const { return link_.fieldName(); }
    Field* field() const { return link_.field(); }

private:
    void refresh();
    FieldLink link_;
};

} // namespace plat
